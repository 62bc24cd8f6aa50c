/*
 * Binds a material's fields to their authored names, supplies one shared fallback and loads
 * materials by path.
 */
#include "engine/render/Material.h"

#include "engine/runtime/Engine.h"
#include "engine/data/Reflector.h"
#include "engine/runtime/Resources.h"

namespace engine {

void Material::Reflect(Reflector& r) {
    r.Field("BaseColor", BaseColor);
    r.Field("Texture", Texture);
    r.Field("SecondColor", SecondColor);
    r.Field("TextureScale", TextureScale);
    r.Field("Emission", Emission);
    r.Field("Smoothness", Smoothness);
    r.Field("Unlit", Unlit);
}

std::shared_ptr<const Material> Material::Default() {
    // Built on the first call and shared by all callers, hence const.
    static const std::shared_ptr<const Material> fallback = std::make_shared<const Material>();
    return fallback;
}

std::shared_ptr<Material> AssetLoader<Material>::Load(Engine& engine, const std::string& path) {
    std::string key = path;
    // "materials/Brick.json" becomes "materials/Brick", so both spellings ask for the same key.
    if (key.size() > 5 && key.ends_with(".json")) key.resize(key.size() - 5);
    return engine.resources().Load<Material>(key);
}

}  // namespace engine
