/*
 * Turns the UI's graphics into quads and draws them with OpenGL. BuildFrame walks the draw list
 * and, through the Add methods, appends vertices and groups neighbouring quads of equal texture
 * and shader kind into batches; their order is the painting order. Prepare lays a frame out ahead
 * of time and may take a panel that covers everything out of it, returning it as a veil for the
 * caller to apply. Draw uses that layout, or makes its own when there is none, and issues the
 * batches. Shaders, buffers and the font texture are made on first use, so an OpenGL context must
 * be current for these calls.
 */
#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SpriteSet.h"
#include "engine/render/TextLayout.h"
#include "engine/runtime/Engine.h"

#if SR_HAS_UI
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#endif

namespace engine {

namespace {

// Candidate paths for one font file, with the game's own folder ahead of the system ones.
std::vector<std::filesystem::path> FontPlaces(const std::filesystem::path& assets,
                                              const char* file) {
    return {assets / "fonts" / file,
            std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file,
            std::filesystem::path("/usr/local/share/fonts") / file};
}

}  // namespace

UiRenderer::UiRenderer(Engine& engine) : _engine(engine) {}

// The names are tested because EnsureResources may never have run. The context they were made in
// must still be current here.
UiRenderer::~UiRenderer() {
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    if (_fontTexture) glDeleteTextures(1, &_fontTexture);
}

// Works out which shader variant a quad needs from the same numbers its vertices carry. FoldVeil
// relies on this to recognise quads after they have been laid out.
UiRenderer::Kind UiRenderer::Kind::Of(const Vector4& params, const Vector4& fill,
                                      const Vector4& clip) {
    // Rounds to the nearest whole number and keeps it in range: 1.9999 becomes 2, not 1, and a
    // value beyond the last variant becomes the last.
    const auto whole = [](float value, int most) {
        return std::clamp(static_cast<int>(value + 0.5f), 0, most);
    };
    // The area runs from 0 to 1, so a clip that reaches its edges or beyond cuts nothing off, and
    // the variant without mask code will do.
    const bool masked = clip.x > 0.0f || clip.y > 0.0f || clip.z < 1.0f || clip.w < 1.0f;
    return {whole(params.x, 2), whole(params.y, 7), whole(fill.x, 5), masked};
}

// Builds a variant the first time it is asked for. A failed build leaves a null entry, so it is
// reported once and not tried again in later frames. The returned pointer belongs to the map.
ShaderProgram* UiRenderer::ProgramFor(const Kind& kind) {
    auto [it, added] = _programs.try_emplace(kind.Packed());
    if (added) {
        const std::string defines =
            ShaderSources::UiDefines(kind.Mode, kind.Shape, kind.Fill, kind.Masked);
        it->second =
            ShaderProgram::Build("Ui", ShaderSources::UiVertex, ShaderSources::UiFragment, defines);
        if (!it->second) Debug::LogError("UI quads of this kind are not drawn ({})", defines);
    }
    return it->second.get();
}

bool UiRenderer::EnsureResources() {
    // A non-empty map doubles as the sign that everything below has been made.
    if (!_programs.empty()) return true;
    if (_failed) return false;
    // The plainest kind is built now, which also proves the source compiles; the others
    // follow on first use.
    if (!ProgramFor({})) {
        // The failed build left a null entry behind. Kept, it would make the next call report
        // success with no buffers made; the flag stops a rebuild on each frame.
        _programs.clear();
        _failed = true;
        Debug::LogError("The UI is not drawn: its shader did not build (see above)");
        return false;
    }
    _sprites = std::make_unique<SpriteSet>(_engine.assetsDir() / "sprites");
    _regularFace = _atlas.AddFace(FontPlaces(_engine.assetsDir(), "DejaVuSans.ttf"));
    _boldFace = _atlas.AddFace(FontPlaces(_engine.assetsDir(), "DejaVuSans-Bold.ttf"));
    // Each face stands in for the other when one is missing. If both are, both stay negative and
    // BuildFrame leaves text out.
    if (_boldFace < 0) _boldFace = _regularFace;
    if (_regularFace < 0) _regularFace = _boldFace;

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // With a buffer bound, the pointer argument is a byte offset into a vertex. The indices must
    // agree with the inputs of the vertex shader.
    auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, Position));
    attribute(1, 2, offsetof(Vertex, Uv));
    attribute(2, 2, offsetof(Vertex, Local));
    attribute(3, 2, offsetof(Vertex, Size));
    attribute(4, 4, offsetof(Vertex, Tint));
    attribute(5, 4, offsetof(Vertex, Outline));
    attribute(6, 4, offsetof(Vertex, Params));
    attribute(7, 4, offsetof(Vertex, Fill));
    attribute(8, 4, offsetof(Vertex, Clip));
    // The index buffer binding is part of the vertex array's state, so it is made while the array
    // is bound. Uploading and drawing then get it by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);

    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // Sets aside one byte per pixel without filling it; Lay sends the pixels when the atlas
    // reports a change.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::PageSize, FontAtlas::PageSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Spreads the two corner pairs over four corners in the order lower-left, upper-left, upper-right,
// lower-right. The corners passed in must follow the same order, or the picture turns or flips.
void UiRenderer::AddQuad(const Corners& c, Vector2 uvMin, Vector2 uvMax, Vector2 localMin,
                         Vector2 localMax, Vector2 sizePx, const Vector4& tint,
                         const Vector4& outline, const Vector4& params, const Vector4& fill) {
    const Corners uv = {
        {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}}};
    const Corners local = {{{localMin.x, localMin.y},
                            {localMin.x, localMax.y},
                            {localMax.x, localMax.y},
                            {localMax.x, localMin.y}}};
    AddCorners(c, uv, local, sizePx, tint, outline, params, fill);
}

void UiRenderer::AddStar(const std::function<Vector2(Vector2)>& at, Vector2 sizePx,
                         const Vector4& tint, const Vector4& params, const Vector4& fill) {
    // The outline the shader's star takes (ShapeDistance: tips at the shorter half-size,
    // inner corners at 0.45 of it, its middle a tenth of it below the rectangle's), moved
    // out by a pixel and a half so that every pixel of its soft edge is drawn.
    const float radius = 0.5f * std::min(sizePx.x, sizePx.y);
    const Vector2 middle(0.0f, -0.1f * radius);
    std::array<Vector2, 10> outline;
    // Ten corners 36 degrees apart, beginning at the top: even ones are tips, odd ones inner
    // corners. Corner 1 lies at 126 degrees.
    for (int i = 0; i < 10; ++i) {
        const float angle = math::Deg2Rad * (90.0f + 36.0f * static_cast<float>(i));
        outline[i] = middle + Vector2(std::cos(angle), std::sin(angle)) *
                                  (i % 2 == 0 ? radius : 0.45f * radius);
    }
    constexpr float Margin = 1.5f;
    std::array<Vector2, 10> grown;
    for (int i = 0; i < 10; ++i) {
        const Vector2 before = outline[(i + 9) % 10], here = outline[i],
                      after = outline[(i + 1) % 10];
        // The corners run anticlockwise: each edge's outward normal is its direction turned
        // a quarter clockwise, and the corner moves to where both moved edges meet.
        const auto outward = [](Vector2 from, Vector2 to) {
            // For an edge running straight up, (0, 1), this gives (1, 0), to its right, which is
            // outside on an anticlockwise path.
            const Vector2 d = glm::normalize(to - from);
            return Vector2(d.y, -d.x);
        };
        const Vector2 a = outward(before, here), b = outward(here, after);
        // Dividing by 1 + dot puts the corner 1.5 pixels from both edges. On a straight line the
        // normals are equal and the shift is 1.5 along them; at a right angle it is 1.5 along
        // each. The lower bound keeps a very sharp corner from shooting far away.
        grown[i] = here + (a + b) * (Margin / std::max(1.0f + glm::dot(a, b), 0.05f));
    }
    // One kite per tip (tip, next inner corner, middle, previous inner corner), drawn as a
    // quad: together they cover the star and nothing else of its rectangle.
    const auto localOf = [&](Vector2 px) { return px / sizePx + Vector2(0.5f); };
    for (int tip = 0; tip < 10; tip += 2) {
        // The index pattern splits a quad between its first and third corners, here from the tip
        // to the middle. That line lies inside the kite, so neither triangle strays outside it.
        const Vector2 px[4] = {grown[tip], grown[(tip + 1) % 10], middle, grown[(tip + 9) % 10]};
        Corners corners, local;
        for (int i = 0; i < 4; ++i) {
            // Pixels measured from the rectangle's middle become 0..1 across it: in a 100 by 100
            // box, (0, 50) becomes (0.5, 1).
            local[i] = localOf(px[i]);
            corners[i] = at(local[i]);
        }
        AddCorners(corners, local, local, sizePx, tint, Vector4(0), params, fill);
    }
}

// Both AddQuad and AddStar end here, so clipping and batching happen in one place, with the
// texture and clip that are set at the time of the call.
void UiRenderer::AddCorners(const Corners& c, const Corners& uv, const Corners& local,
                            Vector2 sizePx, const Vector4& tint, const Vector4& outline,
                            const Vector4& params, const Vector4& fill) {
    // A quad wholly outside its mask (a row scrolled out of view) is left out.
    const float xMin = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float xMax = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float yMin = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float yMax = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Tests the box around the corners, so a rotated quad may be kept although it misses the mask.
    // The mask variant of the shader deals with what is left.
    if (xMax < _clip.x || xMin > _clip.z || yMax < _clip.y || yMin > _clip.w) return;
    const Kind kind = Kind::Of(params, fill, _clip);
    // Just the last batch is considered. Joining an earlier one would save a draw call but paint
    // this quad beneath those added in between. The first quad's number is taken before its
    // vertices are pushed.
    if (_batches.empty() || _batches.back().Texture != _texture ||
        !(_batches.back().Variant == kind))
        _batches.push_back({_texture, kind, _vertices.size() / 4, 0});
    // The clip travels with the vertices, so quads under different masks can share a batch.
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({c[i], uv[i], local[i], sizePx, tint, outline, params, fill, _clip});
    ++_batches.back().QuadCount;
}

void UiRenderer::UploadVertices() {
    const std::size_t quads = _vertices.size() / 4;
    if (quads == 0) return;
    glBindVertexArray(_vertexArray);
    // The indices follow the same pattern for every quad, so the buffer is rewritten when it is
    // too small and otherwise reused.
    if (quads > _indexQuads) {
        // At least doubles, so a UI that grows a little each frame does not rebuild it each time:
        // going from 10 quads to 12 makes room for 20.
        std::size_t capacity = std::max<std::size_t>(quads, _indexQuads * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(capacity * 6);
        for (std::uint32_t q = 0; q < capacity; ++q) {
            // Quad 2 starts at vertex 8 and gives the triangles 8, 9, 10 and 8, 10, 11.
            std::uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        // Goes into _indexBuffer, because the vertex array bound above carries that binding.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        _indexQuads = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void UiRenderer::DrawBatches() {
    if (_vertices.empty()) return;
    glBindVertexArray(_vertexArray);
    glEnable(GL_BLEND);
    // Colour is weighted by the quad's alpha, but alpha itself is added at full weight, so the
    // target keeps the true coverage: 0.5 over 0.5 gives 0.75, not 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // Depth testing and culling stay off after this method; at its end it turns off blending
    // alone.
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    ShaderProgram* bound = nullptr;
    for (const Batch& batch : _batches) {
        ShaderProgram* program = ProgramFor(batch.Variant);
        // The variant did not build, which has been logged; the other batches are still drawn.
        if (!program) continue;
        if (program != bound) {
            bound = program;
            program->Use();
            program->Set("uTexture", 0);
        }
        // Texture 0 stands for the font atlas, which both text and plain shapes use.
        glBindTexture(GL_TEXTURE_2D, batch.Texture ? batch.Texture : _fontTexture);
        // Six indices per quad, with the start given in bytes: a batch beginning at quad 10 starts
        // at byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.QuadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.FirstQuad * 6 * sizeof(std::uint32_t)));
    }
    glDisable(GL_BLEND);
}

// To be called before Draw in the same frame. The caller has to apply the returned veil to what
// lies beneath the UI, because the panel it stands for is no longer drawn.
UiRenderer::Veil UiRenderer::Prepare(const ViewportRect& area) {
    return Lay(area, true);
}

UiRenderer::Veil UiRenderer::Lay(const ViewportRect& area, bool foldVeil) {
    // Set even when the method leaves early, so that Draw does not try the layout a second time.
    _prepared = true;
    _vertices.clear();
    _batches.clear();
    Veil veil;
#if SR_HAS_UI
    auto* system = _engine.GetSystem<ui::UISystem>();
    if (!system || area.Width <= 0 || area.Height <= 0) return veil;
    if (!EnsureResources()) return veil;
    // Laying out may add glyphs, and a full atlas starts over: lay out again if it did.
    for (int attempt = 0; attempt < 2; ++attempt) {
        _vertices.clear();
        _batches.clear();
        // A changed generation means that quads laid out earlier in this pass hold texture
        // coordinates of an atlas that has been emptied since. The second pass starts with empty
        // lists; there is no third.
        const int generation = _atlas.generation();
        BuildFrame(area);
        if (_atlas.generation() == generation) break;
    }
    // Comes after the layout, which is what adds glyphs, and sends the whole page. The alignment
    // of 1 matches rows of single bytes without padding.
    if (_atlas.dirty()) {
        glBindTexture(GL_TEXTURE_2D, _fontTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::PageSize, FontAtlas::PageSize, GL_RED,
                        GL_UNSIGNED_BYTE, _atlas.page().data());
        _atlas.ClearDirty();
    }
    // Has to come before the upload, since it recolours and removes vertices.
    if (foldVeil) veil = FoldVeil();
    UploadVertices();
    // Done while the scene's shadows are shaded, so a picture loaded ahead costs no time.
    _sprites->LoadAheadOne();
#else
    (void)area;
#endif
    return veil;
}

// Looks from the bottom up for the first plain, unmasked rectangle that covers the area. If there
// is one, the quads beneath it are recoloured, the panel is removed and its effect returned;
// otherwise the layout stays as it was and a default veil comes back.
UiRenderer::Veil UiRenderer::FoldVeil() {
    const std::size_t quads = _vertices.size() / 4;
    std::size_t panel = 0;
    for (; panel < quads; ++panel) {
        const Vertex* v = &_vertices[panel * 4];
        const Kind kind = Kind::Of(v->Params, v->Fill, v->Clip);
        // A picture's colour comes from its texture: it cannot be recoloured.
        if (kind.Mode == 1) return {};
        // A plain rectangle over all of the area.
        if (!(kind == Kind{})) continue;
        // Corners lower-left, upper-left, upper-right, lower-right, square to the area
        // and around all of it.
        const Vector2 a = v[0].Position, b = v[1].Position, c = v[2].Position, d = v[3].Position;
        // Exact comparisons, so a turned or slanted panel is passed over. The min and max below
        // allow for one that is mirrored.
        if (a.x != b.x || c.x != d.x || a.y != d.y || b.y != c.y) continue;
        if (std::min(a.x, c.x) <= 0.0f && std::max(a.x, c.x) >= 1.0f &&
            std::min(a.y, b.y) <= 0.0f && std::max(a.y, b.y) >= 1.0f)
            break;
    }
    if (panel == quads) return {};
    const Vector4 tint = _vertices[panel * 4].Tint;
    // A black panel at 0.6 opacity gives Keep 0.4 and Add 0: white beneath it becomes 0.4 grey.
    const float opacity = std::clamp(tint.w, 0.0f, 1.0f);
    const Veil veil{1.0f - opacity, Vector3(tint) * opacity};
    // What lies under the panel is seen through it: blending the veiled colour over a
    // veiled background gives the veiled blend, for the text's fill and outline too.
    for (std::size_t i = 0; i < panel * 4; ++i) {
        Vertex& v = _vertices[i];
        const auto veiled = [&](Vector4 color) {
            // Alpha is left alone. For a colour C with alpha t over B, t(KC + A) + (1 - t)(KB + A)
            // equals K(tC + (1 - t)B) + A, which is the finished blend seen through the panel.
            return Vector4(Vector3(color) * veil.Keep + veil.Add, color.w);
        };
        v.Tint = veiled(v.Tint);
        v.Outline = veiled(v.Outline);
    }
    // The later vertices move down by one quad. The index buffer needs no change, since its
    // pattern does not depend on the content.
    _vertices.erase(_vertices.begin() + static_cast<std::ptrdiff_t>(panel * 4),
                    _vertices.begin() + static_cast<std::ptrdiff_t>(panel * 4 + 4));
    for (std::size_t i = 0; i < _batches.size(); ++i) {
        Batch& batch = _batches[i];
        // Batches after the panel begin one quad earlier and the one holding it gets shorter. With
        // the panel at quad 3, batches of 5 from 0 and 2 from 5 become 4 from 0 and 2 from 4.
        if (batch.FirstQuad > panel)
            --batch.FirstQuad;
        else if (panel < batch.FirstQuad + batch.QuadCount)
            --batch.QuadCount;
    }
    std::erase_if(_batches, [](const Batch& batch) { return batch.QuadCount == 0; });
    return veil;
}

// Returns the number of quads laid out, including those whose shader variant could not be built.
int UiRenderer::Draw(const ViewportRect& area) {
    // Nothing drawn before can take a veil now.
    if (!_prepared) Lay(area, false);
    // The layout serves one Draw; the next needs a new Prepare or makes its own.
    _prepared = false;
    DrawBatches();
    return static_cast<int>(_vertices.size() / 4);
}

// Appends to the vertex and batch lists, which Lay empties beforehand. Positions come out as
// fractions of the area, 0 to 1, while sizes are in pixels of the target.
void UiRenderer::BuildFrame(const ViewportRect& area) {
#if SR_HAS_UI
    auto* system = _engine.GetSystem<ui::UISystem>();
    const Vector2 areaPx(static_cast<float>(area.Width), static_cast<float>(area.Height));

    for (ui::Graphic* graphic : system->DrawList()) {
        ui::RectTransform* rect = graphic->rectTransform();
        ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!canvas) continue;
        const Color color = graphic->EffectiveColor();
        if (color.a <= 0.001f) continue;
        const Vector2 screen = canvas->screenSize();
        if (screen.x <= 0 || screen.y <= 0) continue;
        // Wider than the area on all sides, so Kind::Of sees no mask.
        _clip = Vector4(-1, -1, 2, 2);
        if (const std::optional<ui::Rect> mask = ui::RectMask::ClipOf(graphic->gameObject())) {
            _clip = {mask->xMin() / screen.x, mask->yMin() / screen.y, mask->xMax() / screen.x,
                     mask->yMax() / screen.y};
            // Nothing shows through an empty mask, as when nested masks do not overlap.
            if (_clip.z <= _clip.x || _clip.w <= _clip.y) continue;
        }
        auto screenCorners = rect->GetScreenCorners();
        Corners corners;
        for (int i = 0; i < 4; ++i) corners[i] = screenCorners[i] / screen;
        // Edges in pixels of the target; the shapes are measured in those.
        const Vector2 right = (corners[3] - corners[0]) * areaPx;
        const Vector2 up = (corners[1] - corners[0]) * areaPx;
        const Vector2 sizePx(glm::length(right), glm::length(up));
        if (sizePx.x < 1e-3f || sizePx.y < 1e-3f) continue;
        // Pixels of the target per canvas unit: a scale factor of 2 on a 1920-wide screen shown in
        // a 960-wide area gives 1.
        const float unitPx = rect->scaleFactor() * areaPx.x / screen.x;
        const Vector4 tint(color.r, color.g, color.b, color.a);
        // A point of the rectangle, given in 0..1 across it, on the game area.
        auto at = [&](Vector2 local) {
            // Goes along the two edges from the lower-left corner, so it also holds for a rotated
            // rectangle.
            return corners[0] + (corners[3] - corners[0]) * local.x +
                   (corners[1] - corners[0]) * local.y;
        };

        if (auto* image = dynamic_cast<ui::Image*>(graphic)) {
            const SpriteSet::Sprite& sprite = _sprites->Get(image->sprite());
            Vector4 fill(0.0f);
            if (image->type() == ui::Image::Type::Filled) {
                if (image->fillAmount() <= 0.0f) continue;
                // The method is moved up by one because 0 in this place means no fill at all.
                fill = {static_cast<float>(image->fillMethod()) + 1.0f, image->fillAmount(),
                        static_cast<float>(image->fillOrigin()),
                        image->fillClockwise() ? 1.0f : 0.0f};
            }
            Vector2 lo(0, 0), hi(1, 1);
            if (sprite.Kind == SpriteSet::Shape::Picture && image->preserveAspect() &&
                sprite.Height > 0) {
                // Narrows the quad around its middle until it has the picture's proportions. A 200
                // by 100 picture in a 400 by 100 rectangle has w = 2 / 4 = 0.5 and runs from 0.25
                // to 0.75 across.
                float pictureAspect = static_cast<float>(sprite.Width) / sprite.Height;
                float rectAspect = sizePx.x / sizePx.y;
                if (rectAspect > pictureAspect) {
                    float w = pictureAspect / rectAspect;
                    lo.x = 0.5f - w * 0.5f;
                    hi.x = 0.5f + w * 0.5f;
                } else {
                    float h = rectAspect / pictureAspect;
                    lo.y = 0.5f - h * 0.5f;
                    hi.y = 0.5f + h * 0.5f;
                }
            }
            const Corners placed = {at(lo), at({lo.x, hi.y}), at(hi), at({hi.x, lo.y})};
            const Vector2 placedPx = sizePx * (hi - lo);
            float parameter = 0.0f;
            // A negative sprite parameter asks for a size by proportion: a quarter of the shorter
            // side here, a tenth for a ring. Others are given in canvas units and turned into
            // pixels.
            if (sprite.Kind == SpriteSet::Shape::Rounded)
                parameter = sprite.Parameter >= 0 ? sprite.Parameter * unitPx
                                                  : 0.25f * std::min(placedPx.x, placedPx.y);
            if (sprite.Kind == SpriteSet::Shape::Ring)
                parameter = sprite.Parameter >= 0 ? sprite.Parameter * unitPx
                                                  : 0.1f * std::min(placedPx.x, placedPx.y);
            const bool picture = sprite.Kind == SpriteSet::Shape::Picture;
            UseTexture(picture ? sprite.Texture : 0);
            // Pictures use mode 1 with shape 0; shapes use mode 0 with their kind as the number,
            // which Kind::Of reads back.
            const float shape = picture ? 0.0f : static_cast<float>(sprite.Kind);
            const Vector4 params(picture ? 1.0f : 0.0f, shape, parameter, 1.0f);
            // A large star leaves most of its rectangle empty: a software rasteriser would
            // still shade every pixel of it.
            if (sprite.Kind == SpriteSet::Shape::Star)
                AddStar(at, placedPx, tint, params, fill);
            else
                // Pictures are stored top row first: the top of the quad reads v = 0.
                AddQuad(placed, {0, 1}, {1, 0}, {0, 0}, {1, 1}, placedPx, tint, Vector4(0), params,
                        fill);
        } else if (auto* text = dynamic_cast<ui::Text*>(graphic)) {
            if (text->text().empty() || _regularFace < 0) continue;
            const int face = text->bold() ? _boldFace : _regularFace;
            const Vector2 local = rect->rect().size();
            if (local.x <= 0 || local.y <= 0) continue;
            const int align = static_cast<int>(text->alignment());
            // The alignment counts in rows of three: 5 gives horizontal 2 and vertical 1. The
            // three enums must keep matching orders for the casts to hold.
            const auto horizontal = static_cast<TextLayout::Horizontal>(align % 3);
            const auto vertical = static_cast<TextLayout::Vertical>(align / 3);
            const float size = static_cast<float>(text->fontSize());
            TextLayout layout =
                TextLayout::Build(_atlas, face, TextLayout::DecodeUtf8(text->text()), size, local,
                                  horizontal, vertical);
            // Stays at 1 for text without an outline.
            float edge = 1.0f;
            Vector4 outline(0.0f);
            if (text->outlineWidth() > 0.0f && text->outlineColor().a > 0.0f) {
                // The outline width is given at the text's size and is converted to the atlas's,
                // where distances are stored. The cap keeps it half a pixel below the padding
                // around a glyph. The wider the outline, the further the threshold drops below
                // 0.5.
                float widthBase = text->outlineWidth() * FontAtlas::BasePixels / size;
                widthBase = std::min(widthBase, FontAtlas::Padding - 0.5f);
                edge = 0.5f - widthBase * FontAtlas::DistanceScale / 255.0f;
                Color o = text->outlineColor();
                // Multiplied by the text's own alpha, so the outline fades together with the
                // letters.
                outline = {o.r, o.g, o.b, o.a * color.a};
            }
            UseTexture(0);
            for (const TextLayout::Quad& q : layout.quads()) {
                // Glyph quads come in the units of the text's rectangle; dividing by its size
                // gives the fractions that at expects.
                Vector2 lo = q.Min / local, hi = q.Max / local;
                const Corners glyph = {at(lo), at({lo.x, hi.y}), at(hi), at({hi.x, lo.y})};
                // Mode 2 marks text, and the outline threshold travels in the last parameter. The
                // local position is the same at all four corners, since a glyph has no shape of
                // its own to measure.
                AddQuad(glyph, q.UvMin, q.UvMax, {0.5f, 0.5f}, {0.5f, 0.5f}, sizePx, tint, outline,
                        {2.0f, 0.0f, 0.0f, edge}, Vector4(0));
            }
        }
    }
#else
    (void)area;
#endif
}

}  // namespace engine
