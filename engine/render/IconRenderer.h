#pragma once

#include <functional>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderView.h"

namespace engine {

class Renderer;

// Draws whatever the scene holds from one view into a square icon with a see-through
// background. The frame is drawn twice, over black and over white: where the two differ
// the background shows through, which gives each pixel's coverage exactly, edges included.
// It is drawn large and shrunk (smooth edges without multisampling) and cropped to the
// picture's outline with a margin, so every icon fills its square the same way.
class IconRenderer {
public:
    IconRenderer(Renderer& renderer, int drawSize, int iconSize, float margin);

    // `prepare` runs before each of the two drawings (a frame of the engine, for example).
    Bitmap Render(const RenderView& view, const std::function<void()>& prepare);

    // The coverage-and-colour picture of two drawings of one frame over black and white.
    static Bitmap Separate(const Bitmap& overBlack, const Bitmap& overWhite);
    // The square around the covered pixels, grown by `margin` (a fraction of its side),
    // shrunk to `size` by averaging, colours weighted by coverage.
    static Bitmap CropToSquare(const Bitmap& image, int size, float margin);

private:
    Bitmap DrawOver(const RenderView& view, Color background, const std::function<void()>& prepare);

    Renderer& _renderer;
    int _drawSize;
    int _iconSize;
    float _margin;
};

}  // namespace engine
