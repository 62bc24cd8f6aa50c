#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontAtlas.h"

namespace engine {

// Places the glyphs of a text in a rectangle: explicit line breaks, word wrapping at the
// rectangle's width (a word longer than a line overflows rather than breaks), and one of
// nine alignments. Coordinates are in the rectangle's units with the origin at its
// lower-left corner, y up.
class TextLayout {
public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Upper, Middle, Lower };

    struct Quad {
        Vector2 Min;  // lower-left corner
        Vector2 Max;
        Vector2 UvMin;  // on the atlas page, at Min (the page's rows run downwards)
        Vector2 UvMax;
    };
    struct Line {
        std::size_t FirstQuad = 0;
        std::size_t QuadCount = 0;
        float Width = 0;
        float Baseline = 0;
    };

    // `size` is the font size in the rectangle's units.
    static TextLayout Build(FontAtlas& atlas, int face, std::u32string_view text, float size,
                            Vector2 area, Horizontal horizontal, Vertical vertical);

    const std::vector<Quad>& quads() const { return _quads; }
    const std::vector<Line>& lines() const { return _lines; }
    float lineHeight() const { return _lineHeight; }

    // UTF-8 to code points; a malformed byte becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    std::vector<Quad> _quads;
    std::vector<Line> _lines;
    float _lineHeight = 0;
};

}  // namespace engine
