#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace engine {
class Component;
class Engine;
class GameObject;
class Record;
class Scene;
}  // namespace engine

namespace Authoring {

class EditContext;
class TemplateCatalog;

// A level scene open for editing: the scene built by the real loader in an engine of its
// own, asleep (no component hook runs, see Scene::editing), and, for each object and
// component, the part of the file it was read from, so that what a command leaves alone
// is written back as it was.
class LevelDocument {
public:
    // Opens `file` (a scene file) with the templates and records of `assetsDir`; null, with
    // the reason in `error`, when the file cannot be read as a scene.
    static std::unique_ptr<LevelDocument> Open(const std::filesystem::path& assetsDir,
                                               const std::filesystem::path& file,
                                               std::string& error);
    // A document for a file that does not exist yet, built from `data` (a scene object).
    static std::unique_ptr<LevelDocument> Create(const std::filesystem::path& assetsDir,
                                                 const std::filesystem::path& file,
                                                 const engine::Json& data, std::string& error);
    ~LevelDocument();
    LevelDocument(const LevelDocument&) = delete;
    LevelDocument& operator=(const LevelDocument&) = delete;

    engine::Engine& engine() { return *_engine; }
    engine::Scene& scene() { return *_scene; }
    TemplateCatalog& templates() { return *_templates; }
    EditContext& context() { return *_context; }
    const std::filesystem::path& file() const { return _file; }
    const std::filesystem::path& assetsDir() const { return _assetsDir; }
    // The scene's name: the file name without ".json".
    std::string levelName() const { return _file.stem().string(); }
    bool isNew() const { return _isNew; }
    // Warnings and errors of the loader (a missing template, a bad field): written back,
    // such a scene would lose what the loader dropped, so it is not written.
    const std::vector<std::string>& loadProblems() const { return _loadProblems; }

    // What a live object or component was read from (null: made by a command).
    const engine::Json* NodeOf(const engine::GameObject& object) const;
    const engine::Json* NodeOf(const engine::Component& component) const;
    // The template the object is an instance of, as read or as placed; empty otherwise.
    std::string TemplateOf(const engine::GameObject& object) const;
    void MarkTemplateInstance(engine::GameObject& object, const std::string& templateName);

    // A record (CameraStaticData, ...) that a command changed: it is written with the scene.
    // `fresh` makes an empty record of its type, to tell the file's wording from a change.
    void MarkRecordChanged(std::shared_ptr<engine::Record> record,
                           std::shared_ptr<engine::Record> (*fresh)());
    std::vector<std::shared_ptr<engine::Record>> changedRecords() const;

    // The scene as the file would be written now.
    std::string Serialize();
    // What the last Serialize had to spell out in full (instances a file cannot describe).
    const std::vector<std::string>& writeNotes() const { return _writeNotes; }
    // The text of a changed record's file as it would be written now.
    std::string SerializeRecord(const engine::Record& record);
    // Writes the scene and the changed records, each through a temporary file renamed over
    // the old one. False, with the reason in `error`, when the scene cannot be written.
    bool Save(std::string& error);

private:
    LevelDocument() = default;
    bool Load(const std::filesystem::path& assetsDir, const std::filesystem::path& file,
              engine::Json data, std::string& error);
    void MapObject(engine::GameObject& object, const engine::Json& node);

    struct ObjectOrigin {
        engine::Ref<engine::GameObject> object;
        const engine::Json* node = nullptr;
        std::string templateName;
    };
    struct ComponentOrigin {
        engine::Ref<engine::Component> component;
        const engine::Json* node = nullptr;
    };
    struct ChangedRecord {
        std::shared_ptr<engine::Record> record;
        std::shared_ptr<engine::Record> (*fresh)();
    };

    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<TemplateCatalog> _templates;
    std::unique_ptr<EditContext> _context;
    engine::Scene* _scene = nullptr;
    std::filesystem::path _assetsDir;
    std::filesystem::path _file;
    bool _isNew = false;
    engine::Json _original;
    bool _trailingNewline = true;
    std::vector<std::string> _loadProblems;
    std::vector<std::string> _writeNotes;
    std::unordered_map<const engine::GameObject*, ObjectOrigin> _objects;
    std::unordered_map<const engine::Component*, ComponentOrigin> _components;
    std::vector<ChangedRecord> _records;
};

}  // namespace Authoring
