/*
 * Loads each record from its JSON file on first request and answers later requests for the same
 * path from a cache. LoadErased creates the object through the caller's factory, Fill reads the
 * file into it by reflection, and the result is cached. Assets handed to Add enter the same cache,
 * so they are found without a file being read.
 */
#include "engine/runtime/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/runtime/Engine.h"
#include "engine/runtime/TemplateLibrary.h"

namespace engine {

namespace {
// Records may name templates (effect templates in settings), nothing else.
class RecordContext : public ReflectContext {
public:
    explicit RecordContext(Engine& engine) : _engine(engine) {}
    Engine& engine() override { return _engine; }
    Object* ReadRef(const Json& node) override {
        if (node.is_object() && node.contains("template") && node["template"].is_string())
            return _engine.templates().Get(node["template"].get<std::string>());
        throw FieldError("a record can only refer to a template {\"template\": name}");
    }
    // Records are only read through this context, so a reference has no written form.
    Json WriteRef(Object*) override { return nullptr; }

private:
    Engine& _engine;
};
}  // namespace

Resources::Resources(Engine& engine, std::filesystem::path assetsDir)
    : _engine(engine), _assetsDir(std::move(assetsDir)) {}

std::filesystem::path Resources::FileOf(const std::string& path) const {
    // The suffix is appended to the text, so a dot in the name survives: "A/b.c" becomes
    // "A/b.c.json".
    return _assetsDir / (path + ".json");
}

std::shared_ptr<Record> Resources::LoadErased(const std::string& path,
                                              std::shared_ptr<Record> (*make)()) {
    // Gives null when the cached asset is not a Record; `make` is used only on a miss.
    if (auto it = _cache.find(path); it != _cache.end())
        return std::dynamic_pointer_cast<Record>(it->second);
    std::shared_ptr<Record> record = make();
    record->SetAssetPath(path);
    Fill(*record, path);
    // Cached even if Fill had to give up, so a missing file is reported once and everyone shares
    // the same defaults.
    _cache[path] = record;
    return record;
}

std::shared_ptr<Record> LoadRecord(Engine& engine, const std::string& path,
                                   std::shared_ptr<Record> (*make)()) {
    return engine.resources().LoadErased(path, make);
}

// Replaces an entry already cached under the path; whoever holds the earlier asset keeps it.
void Resources::Add(const std::string& path, std::shared_ptr<Asset> asset) {
    asset->SetAssetPath(path);
    _cache[path] = std::move(asset);
}

void Resources::Fill(Record& record, const std::string& path) {
    // One line per broken record: the file, what is wrong with it, and what happens instead.
    auto file = FileOf(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError(
            "Record {}: the file {} is missing or unreadable; it keeps its built-in "
            "defaults",
            path, file.string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    auto json = ParseJson(text.str(), &problem);
    if (!json) {
        Debug::LogError(
            "Record file {} is not valid JSON ({}); the record keeps its built-in "
            "defaults",
            file.string(), problem);
        return;
    }
    if (!json->is_object()) {
        Debug::LogError("Record file {}: expected a JSON object at the top, got {}", file.string(),
                        json->type_name());
        return;
    }
    RecordContext context(_engine);
    context.source = "record file " + file.string();
    context.where = "record " + path;
    Reflector reader(true, *json, context);
    record.Reflect(reader);
    // Asked after Reflect, because only then is it known which keys the record looked up.
    for (const auto& unknown : reader.UnknownFields())
        Debug::LogWarning("Record file {}: unknown field '{}' is ignored", file.string(), unknown);
}

}  // namespace engine
