#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/data/Asset.h"
#include "engine/data/Json.h"
#include "engine/data/Reflector.h"

namespace engine {

class Engine;

// Authored data records, loaded by path ("StaticData/GameStaticData" reads
// assets/StaticData/GameStaticData.json) and shared by everyone who loads the same path.
class Resources {
public:
    Resources(Engine& engine, std::filesystem::path assetsDir);

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        static_assert(std::is_base_of_v<Record, T>, "Resources::Load reads records");
        if (auto it = _cache.find(path); it != _cache.end()) {
            auto typed = std::dynamic_pointer_cast<T>(it->second);
            if (!typed)
                Debug::LogError("Record {} was loaded before as another type", path);
            return typed;
        }
        auto record = std::make_shared<T>();
        record->SetAssetPath(path);
        Fill(*record, path);
        _cache[path] = record;
        return record;
    }

    // A record that does not come from a file (tests, generated data), known under `path`.
    void Add(const std::string& path, std::shared_ptr<Asset> asset);
    std::filesystem::path FileOf(const std::string& path) const;
    const std::filesystem::path& assetsDir() const { return _assetsDir; }

private:
    // Reads the file into the record; a missing or broken file leaves the defaults.
    void Fill(Record& record, const std::string& path);

    Engine& _engine;
    std::filesystem::path _assetsDir;
    std::unordered_map<std::string, std::shared_ptr<Asset>> _cache;
};

template <class T>
struct AssetLoader {
    static std::shared_ptr<T> Load(Engine& engine, const std::string& path);
};

}  // namespace engine

#include "engine/core/Engine.h"

template <class T>
std::shared_ptr<T> engine::AssetLoader<T>::Load(Engine& engine, const std::string& path) {
    static_assert(std::is_base_of_v<Record, T>,
                  "specialise AssetLoader for asset types that are not records");
    return engine.resources().Load<T>(path);
}
