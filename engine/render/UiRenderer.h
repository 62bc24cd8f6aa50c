#pragma once

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderView.h"

namespace engine {

class Engine;
class ShaderProgram;
class SpriteSet;

// Draws the UI canvases over the game area, in the UI's draw order: images as exact
// shapes (rounded boxes, circles, stars ...) or pictures, filled images, and text from a
// distance-field font atlas with outlines. Opacity groups fade what they cover.
class UiRenderer {
public:
    explicit UiRenderer(Engine& engine);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // A plain colour laid over the whole game area (a dimming panel), which the scene's
    // shaders blend into their own output instead: out = colour * Keep + Add.
    struct Veil {
        float Keep = 1.0f;  // 1 - the panel's opacity
        Vector3 Add{0.0f};  // the panel's colour times its opacity
    };

    // Lays the frame's UI out and hands it to the GPU without drawing it yet, so that the
    // CPU work can overlap with the scene's; Draw does it itself when this was not called.
    // When the UI's first quads can be recoloured and are followed by a plain panel over the
    // whole game area, that panel is left out and returned: the scene must lay it over
    // itself (see Veil), and the quads before it are recoloured as if under it. A software
    // rasteriser pays a blend over every pixel for such a panel; laid on in the scene's
    // shaders it costs a multiply-add.
    Veil Prepare(const ViewportRect& gameArea);
    // Draws into the bound framebuffer, whose viewport is the game area; returns the number
    // of quads drawn.
    int Draw(const ViewportRect& gameArea);

    FontAtlas& atlas() { return _atlas; }

private:
    struct Vertex {
        Vector2 Position;  // 0..1 over the game area
        Vector2 Uv;
        Vector2 Local;  // 0..1 over the element's rectangle
        Vector2 Size;   // the rectangle in pixels
        Vector4 Tint;
        Vector4 Outline;
        Vector4 Params;  // mode, shape, radius or thickness in pixels, outline edge
        Vector4 Fill;    // method + 1 (0: none), amount, origin, clockwise
        Vector4 Clip;    // the visible part of the game area: min x, min y, max x, max y
    };
    // Corners lower-left, upper-left, upper-right, lower-right, in 0..1 of the game area.
    using Corners = std::array<Vector2, 4>;

    // Which variant of the UI shader a quad needs (see ShaderSources::UiFragment).
    struct Kind {
        int Mode = 0;
        int Shape = 0;
        int Fill = 0;
        bool Masked = false;  // cut by a mask smaller than the game area
        bool operator==(const Kind&) const = default;
        static Kind Of(const Vector4& params, const Vector4& fill, const Vector4& clip);
        unsigned Packed() const {
            return static_cast<unsigned>(Mode | Shape << 2 | Fill << 5 | (Masked ? 1 << 8 : 0));
        }
    };
    // A run of quads, in draw order, of one texture and one kind.
    struct Batch {
        unsigned Texture = 0;  // 0: the font page (shapes ignore it)
        Kind Variant;
        std::size_t FirstQuad = 0;
        std::size_t QuadCount = 0;
    };

    bool EnsureResources();
    Veil Lay(const ViewportRect& area, bool foldVeil);
    void BuildFrame(const ViewportRect& area);
    // Takes the first whole-area plain panel out of the frame's quads (see Prepare).
    Veil FoldVeil();
    void AddQuad(const Corners& corners, Vector2 uvMin, Vector2 uvMax, Vector2 localMin,
                 Vector2 localMax, Vector2 sizePx, const Vector4& tint, const Vector4& outline,
                 const Vector4& params, const Vector4& fill);
    // A star as five kites around its outline; `at` places a point given in 0..1 across the
    // rectangle on the game area.
    void AddStar(const std::function<Vector2(Vector2)>& at, Vector2 sizePx, const Vector4& tint,
                 const Vector4& params, const Vector4& fill);
    void AddCorners(const Corners& corners, const Corners& uv, const Corners& local, Vector2 sizePx,
                    const Vector4& tint, const Vector4& outline, const Vector4& params,
                    const Vector4& fill);
    void UseTexture(unsigned texture) { _texture = texture; }
    // Built on first use; null (logged once) when the driver refuses that variant.
    ShaderProgram* ProgramFor(const Kind& kind);
    void DrawBatches();
    void UploadVertices();

    bool _prepared = false;
    // The clip of the graphic being added, in 0..1 of the game area.
    Vector4 _clip{-1, -1, 2, 2};

    Engine& _engine;
    bool _failed = false;
    std::unordered_map<unsigned, std::unique_ptr<ShaderProgram>> _programs;
    unsigned _texture = 0;  // of the quads being added
    std::unique_ptr<SpriteSet> _sprites;
    FontAtlas _atlas;
    int _regularFace = -1;
    int _boldFace = -1;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    std::size_t _indexQuads = 0;
    unsigned _fontTexture = 0;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
};

}  // namespace engine
