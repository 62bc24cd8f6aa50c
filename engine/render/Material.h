#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"

namespace engine {

class Engine;
class Reflector;
template <class T>
struct AssetLoader;

// Patterns computed per pixel from the mesh's texture coordinates, so that no image files
// are needed: they mix BaseColor and SecondColor.
enum class TextureKind { None, Stripes, Stars, Gradient, Checker };

// How a surface looks. Materials are shared: every renderer that names the same file draws
// with the same instance, and changing it changes all of them. Loaded by path from
// assets/materials/<Name>.json ("materials/Brick"); fields are named as below.
class Material : public Record {
public:
    Color BaseColor{1, 1, 1, 1};  // an alpha below 1 draws the surface see-through
    TextureKind Texture = TextureKind::None;
    Color SecondColor{0, 0, 0, 1};
    Vector2 TextureScale{1, 1};  // repeats of the pattern across the texture coordinates
    Color Emission{0, 0, 0, 1};  // light of its own, added after lighting
    float Smoothness = 0.2f;     // 0 matte, 1 a tight bright highlight
    bool Unlit = false;          // ignores light and shadow (signs, effects)

    void Reflect(Reflector& r) override;

    bool IsTransparent() const { return BaseColor.a < 0.999f; }

    // The white, matte look of a renderer without a material.
    static std::shared_ptr<const Material> Default();
};

// Materials by path; "materials/Brick", "materials/Brick.json" and the path of a record
// loaded before all name the same file. A missing file logs an error and gives a material
// with the defaults above.
template <>
struct AssetLoader<Material> {
    static std::shared_ptr<Material> Load(Engine& engine, const std::string& path);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextureKind, "None", "Stripes", "Stars", "Gradient", "Checker");
