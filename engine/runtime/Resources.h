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
        auto record = std::dynamic_pointer_cast<T>(
            LoadErased(path, [] { return std::shared_ptr<Record>(std::make_shared<T>()); }));
        if (!record) Debug::LogError("Record {} was loaded before as another type", path);
        return record;
    }

    // The record at `path`, made with `make` and filled from its file on first use.
    std::shared_ptr<Record> LoadErased(const std::string& path, std::shared_ptr<Record> (*make)());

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

}  // namespace engine
