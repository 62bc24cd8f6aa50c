/*
 * Draws one frame of the world into a window or an image: shadow map, opaque meshes, sky,
 * transparent meshes, particles, then the UI and an optional overlay. Components are registered
 * through Track and Untrack, and each frame Gather culls them into sorted lists that
 * UploadInstances flattens into one shared instance buffer. The draw passes find their instances
 * by position in those lists, so the lists must not change order after the upload. Where merging
 * is on, batches are joined into larger meshes on the CPU first. Shader variants and meshes are
 * built on first use and kept.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <span>

#include "engine/core/Debug.h"
#include "engine/render/Culling.h"
#include "engine/render/GlContext.h"
#include "engine/render/GpuMergedMesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/UiRenderer.h"
#include "engine/runtime/Engine.h"

#if SR_HAS_CAMERA
#include "engine/camera/Camera.h"
#endif

namespace engine {

namespace {

using culling::FrustumPlanes;
using culling::Planes;
using culling::SphereInside;

// Calls run(first, count) for each run of neighbours in a sorted list of `size` items that
// same(a, b) says belong together.
template <class Same, class Run>
void ForEachRun(std::size_t size, Same same, Run run) {
    // Each item is compared with the first of its run, not with its neighbour. Keys A A B give
    // run(0, 2) and then run(2, 1); an empty list calls nothing.
    for (std::size_t first = 0; first < size;) {
        std::size_t end = first + 1;
        while (end < size && same(first, end)) ++end;
        run(first, end - first);
        first = end;
    }
}

// The columns of the upper 3x3 are the images of the axes, so their lengths are the scales: a
// scale of (1, 2, 3) gives 3. Comparing squared lengths leaves a single square root to take.
float LargestScale(const Matrix4& m) {
    return std::sqrt(
        std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                  glm::dot(Vector3(m[2]), Vector3(m[2]))}));
}

// Drops the item and, on the way, every reference whose object is gone. The last entry fills the
// hole, so order is not kept: removing A from A B C leaves C B. Stepping i back makes the loop
// look at the entry just moved in; at i = 0 the unsigned index wraps and the loop's ++i brings it
// back to 0.
template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == &item || !list[i]) {
            list[i] = list.back();
            list.pop_back();
            --i;
        }
}

// Adding an item twice leaves one entry, which lets the constructor and a component both register
// the same object without it being drawn twice.
template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
    for (const auto& ref : list)
        if (ref.Get() == &item) return;
    list.emplace_back(&item);
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The lit, sky and particle programs all take these two uniforms, because the UI panel is laid
// over the scene inside the scene's own shaders. A new scene shader has to take them as well, or
// its pixels would show without the panel.
void SetVeil(ShaderProgram& program, const UiRenderer::Veil& veil) {
    program.Set("uVeilKeep", veil.Keep);
    program.Set("uVeilAdd", veil.Add);
}

}  // namespace

// The values one frame is drawn with, filled by RenderFrame and handed read-only to the passes.
// The light matrices, planes, reach and texel fields are filled only when Shadows is true, so test
// that before using them. Veil is filled last, after Gather and the shadow pass but before the
// first lit draw.
struct Renderer::FrameSetup {
    RenderView View;
    ViewportRect Viewport;
    Matrix4 ViewProjection;
    Planes CameraPlanes;
    EnvironmentSettings Environment;
    LightSettings Light;
    bool Shadows = false;
    Matrix4 LightViewProjection{1.0f};
    Matrix4 ShadowMatrix{1.0f};
    Planes LightPlanes;
    Planes ShadowedPlanes;     // the view up to the shadow distance
    float CasterReach = 0.0f;  // how far along the light a caster's shadow may fall
    float ShadowTexelWorld = 0.0f;
    ViewportRect ShadowTexels;  // the part of the map the view can look up
    // Fog as thick as the horizon behind it hides whatever lies beyond its end.
    bool FogCulls = false;
    // The UI's whole-area panel, laid over the scene by its own shaders.
    UiRenderer::Veil Veil;
};

// Picks cheaper settings when the driver's name shows one of Mesa's software rasterisers, where
// each sample, shadow lookup and vertex costs CPU time. Other drivers keep the defaults.
// MergeCopies also decides whether the merged-mesh buffers exist at all, which is what
// MergeCasters and MergeOpaque test.
RendererOptions RendererOptions::ForContext(const GlContext& context) {
    RendererOptions options;
    const std::string name = context.RendererName();
    if (name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos) {
        options.MsaaSamples = 0;
        options.ShadowMapSize = 1024;
        options.ShadowTaps = 1;
        options.LowDetailShapes = true;
        options.MergeCopies = true;
    }
    return options;
}

Renderer::Renderer(Engine& engine, GlContext& context, RendererOptions options)
    : _engine(engine), _context(context), _options(options) {
    // The context has to be current before CreateResources makes the first OpenGL object.
    _context.MakeCurrent();
    CreateResources();
    // Components that were enabled before the renderer existed.
    for (auto* r : engine.FindObjectsOfType<MeshRenderer>())
        if (r->isActiveAndEnabled()) Track(*r);
    for (auto* p : engine.FindObjectsOfType<ParticleSystem>())
        if (p->isActiveAndEnabled()) Track(*p);
    for (auto* l : engine.FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) Track(*l);
    for (auto* e : engine.FindObjectsOfType<RenderEnvironment>())
        if (e->isActiveAndEnabled()) Track(*e);
}

// OpenGL objects can only be deleted with their context current, so that comes first. The meshes
// were built on the shared instance buffer and go before it. The remaining members, such as the
// render targets, are destroyed after this body, while the context is still current. If
// CreateResources gave up early the buffer names are still zero and are skipped.
Renderer::~Renderer() {
    _context.MakeCurrent();
    _ui.reset();
    for (auto& mesh : _meshes) mesh.reset();
    for (auto& mesh : _weldedMeshes) mesh.reset();
    _mergedCasters.reset();
    _mergedOpaque.reset();
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_particleBuffer) glDeleteBuffers(1, &_particleBuffer);
    if (_particleCorners) glDeleteBuffers(1, &_particleCorners);
    if (_particleVertexArray) glDeleteVertexArrays(1, &_particleVertexArray);
    if (_emptyVertexArray) glDeleteVertexArrays(1, &_emptyVertexArray);
}

// Builds what each frame needs and sets _ok only at the very end. When a shader fails to build it
// returns early, and RenderFrame then does no more than clear the target to the bar colour.
void Renderer::CreateResources() {
    // The most common surface is built now, which also proves the lit source compiles; the
    // other variants follow on first use.
    Material plain;
    // The pointer serves only for the check below; the program itself stays in the variant cache,
    // where UseLit finds it again under the same key.
    ShaderProgram* lit = LitProgram(LitKey{plain, true, true, false}).Program.get();
    _shadow = ShaderProgram::Build("ShadowDepth", ShaderSources::ShadowVertex,
                                   ShaderSources::ShadowFragment);
    _sky = ShaderProgram::Build("Sky", ShaderSources::SkyVertex, ShaderSources::SkyFragment);
    ShaderProgram* particle =
        ParticleProgram(ParticleSprite::SoftCircle, false, true).Program.get();
    if (!lit || !_shadow || !_sky || !particle) {
        Debug::LogError("The renderer is off: its shaders did not build (see above)");
        return;
    }
    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_emptyVertexArray);

    // Particles: one shared quad, one record per particle.
    glGenVertexArrays(1, &_particleVertexArray);
    glGenBuffers(1, &_particleCorners);
    glGenBuffers(1, &_particleBuffer);
    glBindVertexArray(_particleVertexArray);
    // A square of side 1 around the origin, its corners listed in order around the edge because
    // DrawParticles draws them as a triangle fan.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so this bind must
    // come between the corner attribute and the two particle ones. DrawParticles can later refill
    // the same buffer without setting the attributes again.
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glEnableVertexAttribArray(1);
    // A particle record is 8 floats, 32 bytes: position and size at byte 0, colour at byte 16.
    // This must match the order in which DrawParticles packs them. The divisor of 1 moves on one
    // record per instance, so all four corners share it.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    // A size of 0 turns shadows off. A map the driver refuses is dropped too, and since
    // RenderFrame and the passes test the pointer, both cases simply draw without shadows.
    if (_options.ShadowMapSize > 0) {
        _shadowMap = std::make_unique<ShadowMap>(_options.ShadowMapSize);
        if (!_shadowMap->valid()) _shadowMap.reset();
    }
    // Neither target has storage yet; Ensure allocates it on first use at the size then wanted.
    // The image target has no samples because its pixels are read back directly, which OpenGL does
    // not allow from a multisampled framebuffer. A multisampled scene is resolved into it first.
    _sceneTarget = std::make_unique<RenderTarget>(_options.MsaaSamples);
    _imageTarget = std::make_unique<RenderTarget>(0);
    _ui = std::make_unique<UiRenderer>(_engine);
    if (_options.MergeCopies) {
        _mergedCasters = std::make_unique<GpuMergedMesh>();
        _mergedOpaque = std::make_unique<GpuMergedMesh>();
    }
    _ok = true;
}

std::shared_ptr<const Mesh> Renderer::CpuMesh(PrimitiveKind kind, bool welded) const {
    const auto detail =
        _options.LowDetailShapes ? Primitives::Detail::Low : Primitives::Detail::Full;
    return welded ? Primitives::GetWelded(kind, detail) : Primitives::Get(kind, detail);
}

// Builds the mesh on first use and keeps it in the cache for its kind, with welded and ordinary
// shapes apart. Null means there is nothing to draw, and callers skip the item. A kind without CPU
// data is not remembered, so it is looked up again on each call.
const GpuMesh* Renderer::MeshFor(PrimitiveKind kind, bool welded) {
    auto index = static_cast<std::size_t>(kind);
    auto& meshes = welded ? _weldedMeshes : _meshes;
    if (index >= meshes.size() || kind == PrimitiveKind::None) return nullptr;
    if (!meshes[index]) {
        auto mesh = CpuMesh(kind, welded);
        if (!mesh) return nullptr;
        meshes[index] = std::make_unique<GpuMesh>(*mesh, _instanceBuffer);
    }
    return meshes[index].get();
}

// Fits the largest centred rectangle of the wanted aspect into the area. 1920x1080 at 4:3 is too
// wide, so the width becomes 1440 with bars of 240 at each side; 1600x1200 at 2:1 is too tall, so
// the height becomes 800 with bars of 200. An aspect of zero or less fills the whole area, and an
// empty area gives an empty rectangle.
ViewportRect Renderer::FitViewport(int width, int height, float aspect) {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0};
    if (aspect <= 0.0f) return {0, 0, width, height};
    float windowAspect = static_cast<float>(width) / static_cast<float>(height);
    if (windowAspect > aspect) {
        // At least one pixel, so that an extreme aspect cannot round the viewport away to nothing.
        int w = std::max(1, static_cast<int>(std::lround(height * aspect)));
        return {(width - w) / 2, 0, w, height};
    }
    int h = std::max(1, static_cast<int>(std::lround(width / aspect)));
    return {0, (height - h) / 2, width, h};
}

// Uses the same fit and aspect as RenderFrame, so for the window this rectangle is exactly where
// the scene is drawn.
ViewportRect Renderer::GameViewport() const {
    int width = 0, height = 0;
    _context.DrawableSize(width, height);
    return FitViewport(width, height, _options.ViewAspect);
}

// An override wins over the main camera, and without either the defaults of RenderView stand. The
// camera is read afresh each time, so a moved camera needs no notice to the renderer.
RenderView Renderer::CurrentView() const {
    if (_viewOverride) return *_viewOverride;
    RenderView view;
#if SR_HAS_CAMERA
    if (Camera* camera = Camera::Main(_engine)) {
        view.Position = camera->transform().position();
        view.Rotation = camera->transform().rotation();
        view.FieldOfView = camera->fieldOfView();
        view.Near = camera->nearClipPlane();
        view.Far = camera->farClipPlane();
    }
#endif
    return view;
}

// The first enabled entry wins. With several in the list, removing one can change the winner,
// because Remove moves the last entry into the gap. Sun follows the same rule for lights.
EnvironmentSettings Renderer::Environment() const {
    for (const auto& ref : _environments)
        if (ref && ref->isActiveAndEnabled()) return ref->settings();
    return _defaultEnvironment;
}

LightSettings Renderer::Sun() const {
    for (const auto& ref : _lights)
        if (ref && ref->isActiveAndEnabled()) return ref->Settings();
    return _defaultLight;
}

void Renderer::Track(MeshRenderer& r) {
    Add(_meshRenderers, r);
}
void Renderer::Untrack(MeshRenderer& r) {
    Remove(_meshRenderers, r);
}
void Renderer::Track(ParticleSystem& p) {
    Add(_particleSystems, p);
}
void Renderer::Untrack(ParticleSystem& p) {
    Remove(_particleSystems, p);
}
void Renderer::Track(Light& l) {
    Add(_lights, l);
}
void Renderer::Untrack(Light& l) {
    Remove(_lights, l);
}
void Renderer::Track(RenderEnvironment& e) {
    Add(_environments, e);
}
void Renderer::Untrack(RenderEnvironment& e) {
    Remove(_environments, e);
}

void Renderer::Render() {
    _context.MakeCurrent();
    int width = 0, height = 0;
    _context.DrawableSize(width, height);
    RenderFrame(0, width, height);
}

// Draws a whole frame, UI and overlay included, into the offscreen target and reads it back. A
// size of zero or less, or a target the driver refuses, gives an empty bitmap. The frame counter
// and the statistics move on just as for a window frame.
Bitmap Renderer::RenderToImage(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    _context.MakeCurrent();
    if (!_imageTarget || !_imageTarget->Ensure(width, height)) {
        Debug::LogError("Render to image {}x{}: no offscreen target; the image is empty", width,
                        height);
        return {};
    }
    RenderFrame(_imageTarget->framebuffer(), width, height);
    // The overlay is outside code and may leave another framebuffer bound, so the source of the
    // read is set again here.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _imageTarget->framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    Bitmap image = Bitmap::ReadFramebuffer(0, 0, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

// Draws one frame into the given framebuffer, 0 being the window. The order of the steps matters:
// Gather needs the culling planes, the merge steps need the uploaded instances, and the lit draws
// need both the shadow map and the veil. The whole area is cleared first, which also paints the
// bars around the game viewport.
void Renderer::RenderFrame(unsigned target, int width, int height) {
    _stats = {};
    ++_frameNumber;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // GL_BACK names a buffer of the window only; a framebuffer object draws to its colour
    // attachment instead.
    if (target == 0) glDrawBuffer(GL_BACK);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor rectangle and the write masks, so whatever the last frame or an
    // overlay left set is undone before clearing.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(_options.BarColor.r, _options.BarColor.g, _options.BarColor.b, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!_ok || width <= 0 || height <= 0) return;

    FrameSetup frame;
    frame.Viewport = FitViewport(width, height, _options.ViewAspect);
    frame.View = CurrentView();
    frame.Environment = Environment();
    frame.Light = Sun();
    // Normalising a zero vector would give NaN and spoil every light matrix, so a missing
    // direction becomes straight down.
    frame.Light.Direction = glm::length(frame.Light.Direction) > 1e-5f
                                ? glm::normalize(frame.Light.Direction)
                                : Vector3(0, -1, 0);
    const float aspect = static_cast<float>(frame.Viewport.Width) /
                         static_cast<float>(std::max(frame.Viewport.Height, 1));
    frame.ViewProjection = frame.View.ProjectionMatrix(aspect) * frame.View.ViewMatrix();
    frame.CameraPlanes = FrustumPlanes(frame.ViewProjection);
    const Color& fog = frame.Environment.FogColor;
    const Color& horizon = frame.Environment.SkyHorizon;
    // The three channel differences are summed, so (0.01, 0.005, 0) counts as equal at 0.015,
    // while 0.01 in each channel gives 0.03 and turns the culling off. With a visibly different
    // horizon, dropping a fully fogged mesh would change the picture.
    frame.FogCulls =
        frame.Environment.Fog && frame.Environment.FogEnd > 0.0f &&
        std::fabs(fog.r - horizon.r) + std::fabs(fog.g - horizon.g) + std::fabs(fog.b - horizon.b) <
            0.02f;

    frame.Shadows = _shadowMap && frame.Light.Shadows && frame.Light.ShadowStrength > 0.0f;
    if (frame.Shadows) {
        // A sphere around the part of the view that gets shadows keeps the shadow map the
        // same size however the camera turns; snapping its centre to whole texels keeps
        // shadow edges from crawling as the camera moves.
        const float reach = std::min(frame.View.Far, _options.ShadowDistance);
        const float halfHeight = reach * std::tan(frame.View.FieldOfView * 0.5f * math::Deg2Rad);
        const float halfWidth = halfHeight * aspect;
        // The sphere sits halfway along the shadowed depth and reaches to a far corner. With a
        // reach of 40, a 60 degree view and 16:9, the half height is 23.1, the half width 41.1 and
        // the radius about 51.2. The eye, at 20 from the centre, is always nearer than the corner
        // and so inside as well.
        Vector3 centre = frame.View.Position + frame.View.Forward() * (reach * 0.5f);
        Vector3 farCorner = frame.View.Position + frame.View.Forward() * reach +
                            frame.View.Up() * halfHeight + frame.View.Right() * halfWidth;
        float radius = std::max(glm::length(farCorner - centre), 1.0f);
        const Vector3 dir = frame.Light.Direction;
        // lookAt needs an up vector that is not parallel to the direction, so a nearly vertical
        // sun takes the x axis instead.
        const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // Looking from the origin makes this a pure rotation, so the grid that the centre snaps to
        // stays fixed in the world while the camera moves. The snap holds only while the sun's
        // direction and the radius stay the same.
        Matrix4 turn = glm::lookAt(Vector3(0), dir, up);
        // World size of one shadow texel: a radius of 50 on a 1024 map gives 100 / 1024, about
        // 0.098.
        const float texel = 2.0f * radius / static_cast<float>(_shadowMap->size());
        Vector3 local = Vector3(turn * Vector4(centre, 1.0f));
        local.x = std::floor(local.x / texel) * texel;
        local.y = std::floor(local.y / texel) * texel;
        centre = Vector3(glm::inverse(turn) * Vector4(local, 1.0f));
        // Casters up to this far behind the shadowed sphere still cast into it.
        const float behind = 60.0f;
        // The light's eye stands before the sphere by the extra caster distance. For a radius of
        // 50 it is 110 from the centre and the depth range runs to 160, so the sphere takes up
        // depths 60 to 160 and the first 60 are left for casters outside it.
        Matrix4 lightView = glm::lookAt(centre - dir * (radius + behind), centre, up);
        Matrix4 lightProjection =
            glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + behind);
        frame.LightViewProjection = lightProjection * lightView;
        // Moves clip space from -1..1 to the map's 0..1: the scale acts first, then the shift.
        // Depth is shifted by slightly less than a half, which draws the lookup a little towards
        // the light and keeps surfaces from shadowing themselves.
        const Matrix4 toTexture =
            glm::translate(Matrix4(1.0f), Vector3(0.5f, 0.5f, 0.5f - ShadowMap::LookupBias)) *
            glm::scale(Matrix4(1.0f), Vector3(0.5f));
        frame.ShadowMatrix = toTexture * frame.LightViewProjection;
        frame.LightPlanes = FrustumPlanes(frame.LightViewProjection);
        RenderView shadowed = frame.View;
        // A camera whose near plane lies beyond the shadow distance would give a far plane in
        // front of the near one; the small gap keeps the projection usable.
        shadowed.Far = std::max(reach, shadowed.Near + 0.01f);
        const Matrix4 shadowedViewProjection =
            shadowed.ProjectionMatrix(aspect) * shadowed.ViewMatrix();
        frame.ShadowedPlanes = FrustumPlanes(shadowedViewProjection);
        // A lookup reaches past the surface by the normal offset (1.5 texels) and the
        // filter's spread (under 2): 4 texels of margin hold them.
        frame.ShadowTexels = ShadowMap::Footprint(frame.LightViewProjection, shadowedViewProjection,
                                                  _shadowMap->size(), 4);
        // The full depth range of the light's box, so no caster inside it is swept too short a way
        // in AddItem.
        frame.CasterReach = 2.0f * radius + behind;
        frame.ShadowTexelWorld = texel;
    }

    // Gather puts the lists in their final order, and the upload fixes each item's place in the
    // instance buffer. Sorting or removing anything after this point would pair batches with the
    // wrong matrices.
    Gather(frame);
    UploadInstances();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Meshes are wound for a world whose z axis points away from the eye, which mirrors
    // them on screen: their front faces come out clockwise.
    glFrontFace(GL_CW);
    if (frame.Shadows) {
        // Merging has to come first, since it marks the batches that DrawShadows then draws from
        // the merged buffer.
        MergeCasters(frame);
        DrawShadows(frame);
    }

    // Viewport rectangles count from the top, OpenGL from the bottom. In an area 1001 high, a
    // viewport 800 high starts at 100 from the top and at 1001 - 100 - 800 = 101 from the bottom.
    const int glY = height - frame.Viewport.Y - frame.Viewport.Height;
    // Without multisampling there is nothing to resolve: the scene goes straight into the
    // target, cleared above, whose every pixel in the game area the sky or a mesh covers.
    // That saves a full-screen copy, which a software rasteriser feels.
    const bool direct = _sceneTarget->samples() == 0;
    if (direct) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(frame.Viewport.X, glY, frame.Viewport.Width, frame.Viewport.Height);
    } else {
        // The scene target has the size of the viewport, not of the whole area, so the resolve
        // copies pixel for pixel and only its place in the target differs.
        if (!_sceneTarget->Ensure(frame.Viewport.Width, frame.Viewport.Height)) return;
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneTarget->framebuffer());
        glViewport(0, 0, frame.Viewport.Width, frame.Viewport.Height);
        const Color& horizon = frame.Environment.SkyHorizon;
        glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A software rasteriser starts drawing the shadow map on its own threads once the
    // target changes, and the first lit draw waits for it: the frame's remaining CPU work
    // goes in between.
    MergeOpaque(frame);
    // The veil must be known before the first lit draw: SetLitFrame uploads it once per shader
    // variant and frame, and a later change would not reach variants already set up.
    frame.Veil = _ui->Prepare(frame.Viewport);
    DrawOpaque(frame);
    DrawSky(frame);
    DrawTransparent(frame);
    DrawParticles(frame);

    if (!direct) {
        _sceneTarget->BlitTo(target, frame.Viewport.X, glY, frame.Viewport.Width,
                             frame.Viewport.Height);
    }
    // The blit leaves the read binding on the window, so both bindings are put back on the target
    // here. The UI lies flat over the scene and is drawn without depth test or culling.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(frame.Viewport.X, glY, frame.Viewport.Width, frame.Viewport.Height);
    _stats.UiQuads = _ui->Draw(frame.Viewport);
    if (_overlay) {
        // The overlay gets the whole area, bars included, unlike the UI, which keeps to the game
        // viewport.
        glViewport(0, 0, width, height);
        _overlay(width, height);
    }
    // DrawSky leaves depth writes off, and with no transparent meshes or particles nothing turns
    // them on again before this. Resetting here hands the context back in the same state whichever
    // passes ran.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Reported once per renderer, since a standing error would otherwise fill the log every frame.
    // The error may come from any OpenGL call made since the last check, not only from this
    // frame's.
    if (!_reportedGlError) {
        if (GLenum error = glGetError(); error != GL_NO_ERROR) {
            Debug::LogWarning("The renderer met OpenGL error 0x{:x} in a frame", error);
            _reportedGlError = true;
        }
    }
}

// Turns the tracked renderers into three lists, opaque, transparent and casters, and groups equal
// neighbours into batches. References to destroyed objects are dropped on the way in the same
// manner as in Remove. The lists and batches are rebuilt from nothing each frame, so no merge
// result from the last frame survives. Items hold bare Material pointers, so a material must live
// until the frame is drawn.
void Renderer::Gather(const FrameSetup& frame) {
    _opaque.clear();
    _transparent.clear();
    _casters.clear();
    const Material* fallback = Material::Default().get();
    for (std::size_t i = 0; i < _meshRenderers.size(); ++i) {
        MeshRenderer* r = _meshRenderers[i].Get();
        if (!r) {
            _meshRenderers[i] = _meshRenderers.back();
            _meshRenderers.pop_back();
            --i;
            continue;
        }
        if (!r->isActiveAndEnabled()) continue;
        const Matrix4 world = r->transform().localToWorldMatrix();
        const Material* material = r->material() ? r->material().get() : fallback;
        const Color tint = r->color();
        if (const auto& model = r->model()) {
            // A model becomes one item per part. A part's own material wins over the renderer's,
            // which wins over the default, while the tints multiply: 0.5 on the renderer and 0.5
            // on the part give 0.25.
            for (const ModelPart& part : model->Parts) {
                const Material* partMaterial = part.Surface ? part.Surface.get() : material;
                Color partTint{tint.r * part.Tint.r, tint.g * part.Tint.g, tint.b * part.Tint.b,
                               tint.a * part.Tint.a};
                AddItem(frame, part.Shape, partMaterial, world * part.LocalMatrix(), partTint,
                        r->castShadows());
            }
        } else {
            AddItem(frame, r->mesh(), material, world, tint, r->castShadows());
        }
    }
    // Batches of one mesh and material, nearest first inside each, and the batches in the
    // order of their nearest piece: hidden surfaces then fail the depth test before shading.
    std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Mesh != b.Mesh) return a.Mesh < b.Mesh;
        if (a.Surface != b.Surface) return a.Surface < b.Surface;
        if (a.Mirrored != b.Mirrored) return b.Mirrored;
        return a.Depth < b.Depth;
    });
    _batches.clear();
    ForEachRun(
        _opaque.size(),
        [&](std::size_t a, std::size_t b) {
            return _opaque[a].Mesh == _opaque[b].Mesh && _opaque[a].Surface == _opaque[b].Surface &&
                   _opaque[a].Mirrored == _opaque[b].Mirrored;
        },
        [&](std::size_t first, std::size_t count) {
            // The list is sorted by depth within a group, so the first item gives the batch's
            // nearest distance. First is also the batch's place in the instance buffer, because
            // opaque items are uploaded first; the sort below moves the batches but not the items.
            _batches.push_back({first, count, _opaque[first].Depth});
        });
    std::sort(_batches.begin(), _batches.end(),
              [](const Batch& a, const Batch& b) { return a.Nearest < b.Nearest; });
    // Farthest first, since blending is only right over what already lies behind. These items are
    // drawn one at a time and get no batches.
    std::sort(_transparent.begin(), _transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.Depth > b.Depth; });
    // Casters are grouped by mesh alone: the depth pass uses neither material nor distance, so
    // their batches carry a depth of 0.
    std::sort(_casters.begin(), _casters.end(),
              [](const ShadowItem& a, const ShadowItem& b) { return a.Mesh < b.Mesh; });
    _casterBatches.clear();
    ForEachRun(
        _casters.size(),
        [&](std::size_t a, std::size_t b) { return _casters[a].Mesh == _casters[b].Mesh; },
        [&](std::size_t first, std::size_t count) {
            _casterBatches.push_back({first, count, 0.0f});
        });
}

// Tests one shape against the light and then against the camera, and files it in the matching
// lists. The two tests are independent: a tree behind the viewer is not drawn but can still cast a
// shadow into the picture. The sphere is centred on the shape's origin, with the mesh radius times
// its largest scale, so a radius of 1 scaled by (1, 2, 3) is tested as 3.
void Renderer::AddItem(const FrameSetup& frame, PrimitiveKind kind, const Material* material,
                       const Matrix4& model, const Color& tint, bool castShadows) {
    auto mesh = Primitives::Get(kind);
    if (!mesh) return;
    const Vector3 centre = Vector3(model[3]);
    const float radius = mesh->BoundingRadius() * LargestScale(model);
    // A caster counts only when its shadow can fall on something in the shadowed view.
    if (castShadows && frame.Shadows && SphereInside(frame.LightPlanes, centre, radius) &&
        culling::SweptSphereInside(frame.ShadowedPlanes, centre, radius, frame.Light.Direction,
                                   frame.CasterReach))
        _casters.push_back({kind, model});
    if (!SphereInside(frame.CameraPlanes, centre, radius)) return;
    if (frame.FogCulls &&
        culling::FullyFogged(frame.View.Position, centre, radius, frame.Environment.FogEnd))
        return;
    // The depth kept here is the distance from the eye to the centre, not depth along the view
    // axis. A negative determinant means an odd number of mirrored axes: a scale of (-1, 1, 1)
    // turns the winding round, while (-1, -1, 1) does not.
    DrawItem item{kind,
                  material,
                  glm::length(centre - frame.View.Position),
                  {model, Vector4(tint.r, tint.g, tint.b, tint.a)},
                  glm::determinant(glm::mat3(model)) < 0.0f};
    // Either the material or the tint can make an item transparent, so a solid material with a
    // tint alpha of 0.5 is blended too. The margin below 1 keeps small rounding errors in the
    // opaque list.
    if (material->IsTransparent() || tint.a < 0.999f)
        _transparent.push_back(item);
    else
        _opaque.push_back(item);
}

// Lays the lists end to end: opaque, transparent, casters. With 10 opaque and 4 transparent items,
// transparent item 2 is instance 12 and the first caster is instance 14. DrawTransparent,
// DrawShadows and MergeCasters work out the same offsets, so a change of order here must be made
// there too.
void Renderer::UploadInstances() {
    _upload.clear();
    _upload.reserve(_opaque.size() + _transparent.size() + _casters.size());
    for (const DrawItem& item : _opaque) _upload.push_back(item.Instance);
    for (const DrawItem& item : _transparent) _upload.push_back(item.Instance);
    // Depth drawing has no use for a tint, so casters carry plain white to fill the common record.
    for (const ShadowItem& item : _casters) _upload.push_back({item.Model, Vector4(1.0f)});
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const auto bytes = static_cast<GLsizeiptr>(_upload.size() * sizeof(GpuMesh::Instance));
    // A fresh store each frame lets the driver keep drawing from last frame's meanwhile.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _upload.data());
    _stats.Instances = static_cast<int>(_opaque.size() + _transparent.size());
    _stats.ShadowCasters = static_cast<int>(_casters.size());
}

void Renderer::CountDraw(std::size_t triangles) {
    ++_stats.DrawCalls;
    _stats.MeshTriangles += static_cast<int>(triangles);
}

// Joins the copies in each caster batch into one mesh on the CPU, leaving out faces that cannot
// matter to the shadow map. A batch without a mesh keeps Merged unset, and DrawShadows then draws
// it by instancing. The scratch geometry is shared with MergeOpaque, which may clear it because
// the result has been uploaded to a buffer of its own by then.
void Renderer::MergeCasters(const FrameSetup& frame) {
    if (!_mergedCasters) return;
    _merged.Clear();
    // Casters come last in the upload, so skipping the two other lists lets batch.First, which
    // counts within the casters, index this span directly.
    const std::span<const GpuMesh::Instance> casters =
        std::span(_upload).subspan(_opaque.size() + _transparent.size());
    const float texels = static_cast<float>(_shadowMap->size());
    for (Batch& batch : _casterBatches) {
        const PrimitiveKind kind = _casters[batch.First].Mesh;
        auto mesh = CpuMesh(kind, true);
        if (!mesh) continue;
        // Of a closed shape, only the faces turned to the sun can hold the depth nearest
        // to it; a single sheet casts from both sides.
        const FacingFilter filter =
            (Primitives::IsClosed(kind) ? FacingFilter::LitAlong(frame.Light.Direction)
                                        : FacingFilter::Everything())
                .OnPixels(frame.LightViewProjection, {texels, texels});
        // Shadow depth needs positions only, hence welded corners without normals.
        batch.Merged = _merged.Append(*mesh, casters.subspan(batch.First, batch.Count), filter,
                                      MergedGeometry::Corners::PlaceOnly);
    }
    _mergedCasters->Upload(_merged);
}

// Does for the camera what MergeCasters does for the light: faces turned away from the eye are
// left out, and so, without multisampling, are triangles too small to touch a pixel centre.
// Batches are appended nearest first, in the order DrawOpaque draws them.
void Renderer::MergeOpaque(const FrameSetup& frame) {
    if (!_mergedOpaque) return;
    _merged.Clear();
    FacingFilter seen = FacingFilter::SeenFrom(frame.View.Position);
    // With one sample per pixel a triangle that misses every pixel centre draws nothing;
    // multisampling looks elsewhere in the pixel too.
    if (_sceneTarget->samples() == 0)
        seen =
            seen.OnPixels(frame.ViewProjection, Vector2(static_cast<float>(frame.Viewport.Width),
                                                        static_cast<float>(frame.Viewport.Height)));
    for (Batch& batch : _batches) {
        const DrawItem& first = _opaque[batch.First];
        // The choice of mesh must be the one SurfaceFor makes later: a mesh merged without normals
        // has to be drawn with the flat-normals shader variant.
        const bool flat = DrawsFlat(first.Mesh, *first.Surface);
        auto mesh = CpuMesh(first.Mesh, flat);
        if (!mesh) continue;
        batch.Merged = _merged.Append(
            *mesh, std::span(_upload).subspan(batch.First, batch.Count), seen,
            flat ? MergedGeometry::Corners::PlaceOnly : MergedGeometry::Corners::WithNormals);
    }
    _mergedOpaque->Upload(_merged);
}

// Fills the shadow map with the casters' depth as seen from the light. Texels outside the scissor
// rectangle keep old values, so ShadowTexels must cover everything a lit pixel may look up.
void Renderer::DrawShadows(const FrameSetup& frame) {
    const int size = _shadowMap->size();
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowMap->framebuffer());
    glViewport(0, 0, size, size);
    // Only the part of the map the view can look up is cleared and drawn.
    const ViewportRect& used = frame.ShadowTexels;
    glEnable(GL_SCISSOR_TEST);
    glScissor(used.X, used.Y, used.Width, used.Height);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides cast, so that a single-sided quad still throws a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by more on slopes, so that a lit surface does
    // not shadow itself.
    glPolygonOffset(1.5f, 2.0f);
    _shadow->Use();
    _shadow->Set("uLightViewProjection", frame.LightViewProjection);
    const std::size_t base = _opaque.size() + _transparent.size();
    for (const Batch& batch : _casterBatches) {
        if (batch.Merged) {
            _mergedCasters->Draw(*batch.Merged);
            CountDraw(batch.Merged->IndexCount / 3);
        } else if (const GpuMesh* mesh = MeshFor(_casters[batch.First].Mesh, true)) {
            // Depth alone needs only the corners.
            mesh->DrawInstanced(base + batch.First, batch.Count);
            CountDraw(mesh->TriangleCount() * batch.Count);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

// Settings that make no difference are folded away, so that fewer variants are compiled: an unlit
// material never asks for highlights or shadows, whatever its smoothness or the light says.
Renderer::LitKey::LitKey(const Material& m, bool shadows, bool fog, bool flatNormals)
    : Pattern(m.Texture),
      Unlit(m.Unlit),
      Specular(!m.Unlit && m.Smoothness > 0.0f),
      Shadows(shadows && !m.Unlit),
      Fog(fog),
      FlatNormals(flatNormals) {}

// The pattern takes the low three bits, so its values must stay below 8 or they would run into the
// flags. A pattern of 0 with highlights, shadows and fog packs to 16 + 32 + 64 = 112.
unsigned Renderer::LitKey::Packed() const {
    return static_cast<unsigned>(Pattern) | (Unlit ? 8u : 0u) | (Specular ? 16u : 0u) |
           (Shadows ? 32u : 0u) | (Fog ? 64u : 0u) | (FlatNormals ? 128u : 0u);
}

bool Renderer::DrawsFlat(PrimitiveKind mesh, const Material& material) {
    // A box's faces are flat and a plain surface needs no texture coordinates, so its
    // shared-corner mesh (8 corners instead of 24) draws the same.
    return mesh == PrimitiveKind::Box && material.Texture == TextureKind::None;
}

// Looks up the variant and compiles it on first use. A failed build stays in the cache as an empty
// program, so the error is logged once and later calls return at once with nothing to draw.
Renderer::ShaderVariant& Renderer::LitProgram(const LitKey& key) {
    auto [it, added] = _litPrograms.try_emplace(key.Packed());
    if (added) {
        const std::string defines = ShaderSources::LitDefines(
            static_cast<int>(key.Pattern), key.Unlit, key.Specular, key.Shadows,
            _options.ShadowTaps >= 4 ? 4 : 1, key.Fog, key.FlatNormals);
        it->second.Program = ShaderProgram::Build("Lit", ShaderSources::LitVertex,
                                                  ShaderSources::LitFragment, defines);
        if (!it->second.Program)
            Debug::LogError("Surfaces of this kind are not drawn ({})", defines);
    }
    return it->second;
}

// Works like LitProgram, but the sprite has only the low two bits, so its values must stay below
// 4. Sprite 1, additive and with fog, gives 1 + 4 + 8 = 13.
Renderer::ShaderVariant& Renderer::ParticleProgram(ParticleSprite sprite, bool additive, bool fog) {
    const auto kind = static_cast<unsigned>(sprite);
    auto [it, added] = _particlePrograms.try_emplace(kind | (additive ? 4u : 0u) | (fog ? 8u : 0u));
    if (added) {
        const std::string defines =
            ShaderSources::ParticleDefines(static_cast<int>(kind), additive, fog);
        it->second.Program = ShaderProgram::Build("Particle", ShaderSources::ParticleVertex,
                                                  ShaderSources::ParticleFragment, defines);
        if (!it->second.Program)
            Debug::LogError("Particles of this kind are not drawn ({})", defines);
    }
    return it->second;
}

// Switches program and material uniforms only when the surface or the flatness differs from the
// last item's, so a row of equal neighbours pays once. A null program is remembered as well, and
// the items that share it are skipped without another lookup.
ShaderProgram* Renderer::SurfaceFor(const FrameSetup& frame, const DrawItem& item,
                                    BoundSurface& bound) {
    const bool flat = DrawsFlat(item.Mesh, *item.Surface);
    if (item.Surface != bound.Surface || flat != bound.Flat) {
        bound.Surface = item.Surface;
        bound.Flat = flat;
        bound.Program = UseLit(frame, *item.Surface, flat);
    }
    return bound.Program;
}

// Binds the right variant and sets its uniforms. OpenGL keeps uniform values with each program, so
// the values common to a frame are set only the first time a variant is used in it, while material
// values are set on every switch.
ShaderProgram* Renderer::UseLit(const FrameSetup& frame, const Material& m, bool flatNormals) {
    ShaderVariant& variant =
        LitProgram(LitKey(m, frame.Shadows, frame.Environment.Fog, flatNormals));
    ShaderProgram* lit = variant.Program.get();
    if (!lit) return nullptr;
    lit->Use();
    if (variant.Frame != _frameNumber) {
        variant.Frame = _frameNumber;
        SetLitFrame(*lit, frame);
    }
    lit->Set("uBaseColor", m.BaseColor);
    lit->Set("uSecondColor", m.SecondColor);
    lit->Set("uTextureScale", m.TextureScale);
    lit->Set("uEmission", Rgb(m.Emission));
    const float smoothness = math::Clamp01(m.Smoothness);
    // The highlight exponent runs from 8 to 96 with smoothness, 0.5 giving 52. Its strength grows
    // too: smoothness 0.5 under a light of intensity 1 gives a quarter of the light's colour.
    lit->Set("uSpecularPower", 8.0f + 88.0f * smoothness);
    lit->Set("uSpecularColor",
             Rgb(frame.Light.LightColor) * (frame.Light.Intensity * smoothness * 0.5f));
    return lit;
}

// Sets what is the same for all surfaces in a frame. Anything that varies by material belongs in
// UseLit, because this runs only once per variant and frame.
void Renderer::SetLitFrame(ShaderProgram& lit, const FrameSetup& frame) const {
    const EnvironmentSettings& env = frame.Environment;
    const LightSettings& light = frame.Light;
    // There may be no shadow map; a size of 1 then stands in and avoids dividing by zero.
    const float texel = 1.0f / static_cast<float>(std::max(_shadowMap ? _shadowMap->size() : 1, 1));
    const float shadowDistance = std::max(_options.ShadowDistance, 1.0f);
    const float normalOffset = frame.ShadowTexelWorld * 1.5f;
    lit.Set("uViewProjection", frame.ViewProjection);
    lit.Set("uShadowMatrix", frame.ShadowMatrix);
    lit.Set("uShadowNormalOffset", normalOffset);
    // The upper 3x3 carries a world normal into shadow map space; with the offset already
    // multiplied in, one product gives the whole shift.
    lit.Set("uShadowNormal", glm::mat3(frame.ShadowMatrix) * normalOffset);
    // The light's direction points the way the rays travel, so the way back to the light is its
    // negative.
    lit.Set("uToLight", -light.Direction);
    lit.Set("uLightColor", Rgb(light.LightColor) * light.Intensity);
    lit.Set("uShadowStrength", frame.Shadows ? math::Clamp01(light.ShadowStrength) : 0.0f);
    // Shadows fade out over the last fifth of their distance.
    lit.Set("uShadowFade", Vector2(5.0f / shadowDistance, -4.0f));
    lit.Set("uShadowNear", shadowDistance * 0.35f);
    lit.Set("uShadowTexel", Vector2(texel));
    lit.Set("uShadowDither", Vector2(3.0f * texel, -1.5f * texel));
    lit.Set("uShadowMap", 0);
    const Vector3 sky = Rgb(env.AmbientSky) * env.AmbientIntensity;
    const Vector3 ground = Rgb(env.AmbientGround) * env.AmbientIntensity;
    // Half the sum and half the difference, so that middle + slope * y gives the sky colour at y =
    // 1, the ground colour at y = -1 and their mean at the horizon.
    lit.Set("uAmbientMiddle", (sky + ground) * 0.5f);
    lit.Set("uAmbientSlope", (sky - ground) * 0.5f);
    lit.Set("uCameraPosition", frame.View.Position);
    lit.Set("uFogColor", Rgb(env.FogColor));
    lit.Set("uFogRamp", FogRamp(env));
    SetVeil(lit, frame.Veil);
}

Vector2 Renderer::FogRamp(const EnvironmentSettings& env) {
    const float width = std::max(env.FogEnd - env.FogStart, 1e-3f);
    return {1.0f / width, -env.FogStart / width};
}

// Draws the batches nearest first with depth writes on, so the depth is complete before the sky
// and the blended passes test against it. The shadow map goes to texture unit 0, the unit
// SetLitFrame names in uShadowMap.
void Renderer::DrawOpaque(const FrameSetup& frame) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowMap ? _shadowMap->texture() : 0);
    // Starts empty in each pass, because other programs have been in use since the last lit pass.
    BoundSurface bound;
    for (const Batch& batch : _batches) {
        const DrawItem& first = _opaque[batch.First];
        if (!SurfaceFor(frame, first, bound)) continue;
        if (batch.Merged) {
            _mergedOpaque->Draw(*batch.Merged);
            CountDraw(batch.Merged->IndexCount / 3);
        } else if (const GpuMesh* mesh = MeshFor(first.Mesh, bound.Flat)) {
            WindFor(first);
            mesh->DrawInstanced(batch.First, batch.Count);
            CountDraw(mesh->TriangleCount() * batch.Count);
        }
    }
    glFrontFace(GL_CW);
}

void Renderer::WindFor(const DrawItem& item) {
    // A mirrored piece's front faces come out anticlockwise (see RenderFrame); merged
    // copies are wound the right way round as they are put together.
    glFrontFace(item.Mirrored ? GL_CCW : GL_CW);
}

void Renderer::DrawSky(const FrameSetup& frame) {
    // Drawn after the opaque meshes on the far plane, so only uncovered pixels are shaded.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    _sky->Use();
    // The inverse takes screen positions back into the world, from which a view direction for each
    // pixel can be found.
    _sky->Set("uInverseViewProjection", glm::inverse(frame.ViewProjection));
    _sky->Set("uCameraPosition", frame.View.Position);
    _sky->Set("uSkyTop", Rgb(frame.Environment.SkyTop));
    _sky->Set("uSkyHorizon", Rgb(frame.Environment.SkyHorizon));
    _sky->Set("uSkyBottom", Rgb(frame.Environment.SkyBottom));
    SetVeil(*_sky, frame.Veil);
    // The triangle has no vertex data, so its corners can only come from the vertex number, but a
    // core profile still wants a vertex array bound to draw.
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.DrawCalls;
    glDepthFunc(GL_LESS);
}

// Blends the items over the finished opaque scene and sky, farthest first. Depth is tested but not
// written, so a transparent piece is hidden by solid ones without hiding another piece drawn after
// it.
void Renderer::DrawTransparent(const FrameSetup& frame) {
    if (_transparent.empty()) return;
    glEnable(GL_BLEND);
    // Alpha gets factors of its own so that an opaque target stays opaque: a source alpha of 0.5
    // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowMap ? _shadowMap->texture() : 0);
    const std::size_t base = _opaque.size();
    BoundSurface bound;
    for (std::size_t i = 0; i < _transparent.size(); ++i) {
        if (!SurfaceFor(frame, _transparent[i], bound)) continue;
        if (const GpuMesh* mesh = MeshFor(_transparent[i].Mesh, bound.Flat)) {
            WindFor(_transparent[i]);
            // One draw per item keeps the far-to-near order; the base skips the opaque instances
            // that come first in the buffer.
            mesh->DrawInstanced(base + i, 1);
            CountDraw(mesh->TriangleCount());
        }
    }
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws each system with one instanced call, culling its particles singly. Sorting goes only as
// far as one system: the systems themselves are drawn in list order, after all the transparent
// meshes.
void Renderer::DrawParticles(const FrameSetup& frame) {
    struct Sorted {
        float Depth;
        Vector3 Position;
        float Size;
        Color Tint;
    };
    std::vector<Sorted> sorted;
    bool anyDrawn = false;
    for (std::size_t s = 0; s < _particleSystems.size(); ++s) {
        ParticleSystem* system = _particleSystems[s].Get();
        if (!system) {
            _particleSystems[s] = _particleSystems.back();
            _particleSystems.pop_back();
            --s;
            continue;
        }
        if (!system->isActiveAndEnabled() || system->particles().empty()) continue;
        sorted.clear();
        for (const Particle& p : system->particles()) {
            Vector3 position = system->WorldPosition(p);
            float size = system->SizeOf(p);
            if (!SphereInside(frame.CameraPlanes, position, size)) continue;
            sorted.push_back(
                {glm::length(position - frame.View.Position), position, size, system->ColorOf(p)});
        }
        if (sorted.empty()) continue;
        const bool additive = system->blend() == ParticleBlend::Additive;
        // Additive blending is a plain sum, the same in any order, so such systems skip the sort.
        if (!additive)
            std::sort(sorted.begin(), sorted.end(),
                      [](const Sorted& a, const Sorted& b) { return a.Depth > b.Depth; });
        // Eight floats per particle in the layout CreateResources set up; 100 particles make 800
        // floats, or 3200 bytes.
        _particleData.clear();
        for (const Sorted& p : sorted)
            _particleData.insert(_particleData.end(),
                                 {p.Position.x, p.Position.y, p.Position.z, p.Size, p.Tint.r,
                                  p.Tint.g, p.Tint.b, p.Tint.a});
        ShaderVariant& variant = ParticleProgram(system->sprite(), additive, frame.Environment.Fog);
        ShaderProgram* program = variant.Program.get();
        if (!program) continue;
        // State is set when the first system really draws, so a frame without visible particles
        // changes nothing. The vertex array can stay bound, since binding GL_ARRAY_BUFFER below is
        // not part of its state.
        if (!anyDrawn) {
            anyDrawn = true;
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glBindVertexArray(_particleVertexArray);
        }
        program->Use();
        // Once per variant and frame, as in UseLit: two systems that share a variant share these
        // uniforms.
        if (variant.Frame != _frameNumber) {
            variant.Frame = _frameNumber;
            program->Set("uViewProjection", frame.ViewProjection);
            program->Set("uCameraRight", frame.View.Right());
            program->Set("uCameraUp", frame.View.Up());
            program->Set("uCameraPosition", frame.View.Position);
            program->Set("uFogColor", Rgb(frame.Environment.FogColor));
            program->Set("uFogRamp", FogRamp(frame.Environment));
            SetVeil(*program, frame.Veil);
        }
        if (additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
        // All systems use this one buffer in turn. Giving it new storage each time means a draw
        // already issued keeps the data it was given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleData.size() * sizeof(float)),
                     _particleData.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(sorted.size()));
        ++_stats.DrawCalls;
        _stats.Particles += static_cast<int>(sorted.size());
    }
    if (anyDrawn) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

}  // namespace engine
