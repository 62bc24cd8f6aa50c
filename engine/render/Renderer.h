#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/render/Bitmap.h"
#include "engine/render/EnvironmentSettings.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MergedGeometry.h"
#include "engine/render/ParticleTypes.h"
#include "engine/render/PrimitiveKind.h"
#include "engine/render/RenderView.h"

namespace engine {

class Engine;
class GlContext;
class GpuMergedMesh;
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderEnvironment;
class RenderTarget;
class ShaderProgram;
class ShadowMap;
class UiRenderer;

struct RendererOptions {
    int MsaaSamples = 4;
    int ShadowMapSize = 2048;
    float ShadowDistance = 45.0f;  // metres of shadows in front of the camera
    // Filtered shadow-map comparisons per pixel: 4 near the camera, or 1 whose position
    // changes over each 2 x 2 block of pixels (about as soft, a quarter of the work).
    int ShadowTaps = 4;
    // Curved shapes cut into about half as many triangles (see Primitives::Detail).
    bool LowDetailShapes = false;
    // Repeated pieces drawn as one merged list of world-space copies, without the triangles
    // that face away (see MergedGeometry), instead of instanced: cheaper where the CPU does
    // the vertex work, dearer where a GPU would.
    bool MergeCopies = false;
    // The game keeps this width-to-height shape and letterboxes the rest of the window;
    // 0 fills the whole window.
    float ViewAspect = 9.0f / 16.0f;
    Color BarColor{0, 0, 0, 1};

    // The settings for a context: a software rasteriser (Mesa's llvmpipe, as on a machine
    // without a GPU) gets no multisampling, a smaller shadow map, one shadow comparison per
    // pixel, coarser curved shapes and merged copies: it pays for every pixel, every
    // instance and every triangle on the CPU.
    static RendererOptions ForContext(const GlContext& context);
};

// What one frame took, for overlays and benchmarks.
struct RenderStats {
    int DrawCalls = 0;
    // Mesh triangles handed to the driver, in the shadow pass and the scene.
    int MeshTriangles = 0;
    int Instances = 0;
    int ShadowCasters = 0;
    int Particles = 0;
    int UiQuads = 0;
};

// Draws the scene with OpenGL 3.3: the sun's shadow map, lit and instanced meshes, the sky,
// see-through surfaces back to front, particles, then the UI on top. Added to the engine only
// when there is a window (headless games never touch GL). The context must outlive the
// renderer: destroy the engine before the window.
class Renderer : public EngineSystem {
public:
    Renderer(Engine& engine, GlContext& context, RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the GL resources could not be made (the reason was logged); frames are
    // then cleared to the bar colour and nothing else.
    bool ok() const { return _ok; }

    // Draws the frame into the window's back buffer; the window presents it.
    void Render() override;
    // The same frame drawn offscreen at any size (screenshots of other sizes, tests).
    Bitmap RenderToImage(int width, int height);

    // The letterboxed game area for a target of this size.
    static ViewportRect FitViewport(int width, int height, float aspect);
    // The game area of the window as it is now.
    ViewportRect GameViewport() const;

    // The view comes from the main camera (a default view without one); a view set here
    // takes its place until cleared.
    void SetView(const RenderView& view) { _viewOverride = view; }
    void ClearView() { _viewOverride.reset(); }
    RenderView CurrentView() const;

    // Used when the scene has no RenderEnvironment / Light of its own.
    EnvironmentSettings& defaultEnvironment() { return _defaultEnvironment; }
    LightSettings& defaultLight() { return _defaultLight; }
    const RendererOptions& options() const { return _options; }
    const RenderStats& stats() const { return _stats; }

    // Drawn after the UI over the whole target (developer overlays); it gets the target's
    // size in pixels, with that framebuffer bound.
    void SetOverlay(std::function<void(int width, int height)> overlay) {
        _overlay = std::move(overlay);
    }

    // Components report themselves while they are enabled.
    void Track(MeshRenderer& renderer);
    void Untrack(MeshRenderer& renderer);
    void Track(ParticleSystem& system);
    void Untrack(ParticleSystem& system);
    void Track(Light& light);
    void Untrack(Light& light);
    void Track(RenderEnvironment& environment);
    void Untrack(RenderEnvironment& environment);

private:
    struct DrawItem {
        PrimitiveKind Mesh;
        const Material* Surface;
        float Depth;
        GpuMesh::Instance Instance;
        // Placed by a matrix that mirrors it (a negative scale): its triangles wind the
        // other way round on screen.
        bool Mirrored = false;
    };
    struct ShadowItem {
        PrimitiveKind Mesh;
        Matrix4 Model;
    };
    // A run of items of one mesh and material (for casters: one mesh), drawn instanced, or
    // from the frame's merged copies when it holds a range there.
    struct Batch {
        std::size_t First;
        std::size_t Count;
        float Nearest;
        std::optional<MergedRange> Merged;
    };
    struct FrameSetup;

    void CreateResources();
    void RenderFrame(unsigned target, int width, int height);
    void Gather(const FrameSetup& frame);
    void AddItem(const FrameSetup& frame, PrimitiveKind mesh, const Material* material,
                 const Matrix4& model, const Color& tint, bool castShadows);
    void UploadInstances();
    // The CPU form of a mesh: shared-corner or not, in the detail the options ask for.
    std::shared_ptr<const Mesh> CpuMesh(PrimitiveKind kind, bool welded) const;
    void CountDraw(std::size_t triangles);
    void MergeCasters(const FrameSetup& frame);
    void MergeOpaque(const FrameSetup& frame);
    void DrawShadows(const FrameSetup& frame);
    void DrawOpaque(const FrameSetup& frame);
    static void WindFor(const DrawItem& item);
    void DrawSky(const FrameSetup& frame);
    void DrawTransparent(const FrameSetup& frame);
    void DrawParticles(const FrameSetup& frame);
    // Which variant of the lit shader a material needs in this frame.
    struct LitKey {
        LitKey(const Material& material, bool shadows, bool fog, bool flatNormals);
        TextureKind Pattern;
        bool Unlit;
        bool Specular;
        bool Shadows;
        bool Fog;
        bool FlatNormals;
        unsigned Packed() const;
    };
    struct ShaderVariant {
        std::unique_ptr<ShaderProgram> Program;
        std::uint64_t Frame = 0;  // the frame whose uniforms it holds
    };
    // Built on first use; its program is null (logged once) when the driver refuses it.
    ShaderVariant& LitProgram(const LitKey& key);
    // The same for particles.
    ShaderVariant& ParticleProgram(ParticleSprite sprite, bool additive, bool fog);
    // The lit program bound for a run of draw items: switched only when the surface or
    // the mesh form changes; null when that variant cannot be drawn.
    struct BoundSurface {
        const Material* Surface = nullptr;
        bool Flat = false;
        ShaderProgram* Program = nullptr;
    };
    ShaderProgram* SurfaceFor(const FrameSetup& frame, const DrawItem& item, BoundSurface& bound);
    // Binds the material's variant with the frame's and the material's uniforms set.
    ShaderProgram* UseLit(const FrameSetup& frame, const Material& material, bool flatNormals);
    static bool DrawsFlat(PrimitiveKind mesh, const Material& material);
    void SetLitFrame(ShaderProgram& lit, const FrameSetup& frame) const;
    // The fog's distance ramp: distance * x + y is 0 at its start and 1 at its end.
    static Vector2 FogRamp(const EnvironmentSettings& env);
    // The shape's GPU mesh, or its shared-corner form (see Primitives::GetWelded).
    const GpuMesh* MeshFor(PrimitiveKind kind, bool welded = false);
    EnvironmentSettings Environment() const;
    LightSettings Sun() const;

    Engine& _engine;
    GlContext& _context;
    RendererOptions _options;
    bool _ok = false;
    bool _reportedGlError = false;
    std::optional<RenderView> _viewOverride;
    EnvironmentSettings _defaultEnvironment;
    LightSettings _defaultLight;
    RenderStats _stats;
    std::function<void(int, int)> _overlay;

    std::vector<Ref<MeshRenderer>> _meshRenderers;
    std::vector<Ref<ParticleSystem>> _particleSystems;
    std::vector<Ref<Light>> _lights;
    std::vector<Ref<RenderEnvironment>> _environments;

    std::unordered_map<unsigned, ShaderVariant> _litPrograms;
    std::uint64_t _frameNumber = 0;
    std::unique_ptr<ShaderProgram> _shadow;
    std::unique_ptr<ShaderProgram> _sky;
    // Particle shader variants by sprite, blend and fog (see ParticleProgram).
    std::unordered_map<unsigned, ShaderVariant> _particlePrograms;
    std::unique_ptr<ShadowMap> _shadowMap;
    std::unique_ptr<RenderTarget> _sceneTarget;
    std::unique_ptr<RenderTarget> _imageTarget;
    std::unique_ptr<UiRenderer> _ui;
    unsigned _instanceBuffer = 0;
    unsigned _emptyVertexArray = 0;
    unsigned _particleVertexArray = 0;
    unsigned _particleCorners = 0;
    unsigned _particleBuffer = 0;
    std::array<std::unique_ptr<GpuMesh>, 9> _meshes;
    std::array<std::unique_ptr<GpuMesh>, 9> _weldedMeshes;

    std::vector<DrawItem> _opaque;
    std::vector<Batch> _batches;
    std::vector<DrawItem> _transparent;
    std::vector<ShadowItem> _casters;
    std::vector<Batch> _casterBatches;
    std::vector<GpuMesh::Instance> _upload;
    MergedGeometry _merged;
    std::unique_ptr<GpuMergedMesh> _mergedCasters;
    std::unique_ptr<GpuMergedMesh> _mergedOpaque;
    std::vector<float> _particleData;
};

}  // namespace engine
