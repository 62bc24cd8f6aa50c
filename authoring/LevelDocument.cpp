/*
 * Turns a scene's JSON into a live, editable scene and back into text. Open and Create both go
 * through Load, which keeps the JSON in _original, has a private engine build the scene, and pairs
 * live objects and components with the JSON nodes they came from. Those node pointers lead into
 * _original, so it must not be replaced while the maps are in use. Serialize hands _original to
 * SceneWriter along with the document, and Save turns the scene and the changed records into text
 * before it writes files.
 */
#include "authoring/LevelDocument.h"

#include <fstream>
#include <sstream>

#include "authoring/EditContext.h"
#include "authoring/ObjectPaths.h"
#include "authoring/RecordWriter.h"
#include "authoring/SceneSnapshot.h"
#include "authoring/SceneWriter.h"
#include "authoring/TemplateCatalog.h"
#include "engine/runtime/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/TemplateLibrary.h"

namespace Authoring {

namespace {

// Binary mode keeps the line endings as they are on disk. An empty file comes back as an empty
// string; nullopt means the file would not open.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Writes through a temporary file beside the target, renamed over it: a crash or a full
// disk leaves the old file whole.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text,
                     std::string& error) {
    // A failure to make the folder is not reported here: the temporary file then cannot open, and
    // the check after the flush returns the error.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename. The flush comes before the check so
        // that a full disk shows in the stream's state while the target is still untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

// The context was built on the engine, scene and templates, so it goes first. The scene is then
// unloaded while the templates still exist; the members that follow are destroyed in reverse order
// of declaration, the engine after the templates. _engine is null when Load turned the data down
// before making one.
LevelDocument::~LevelDocument() {
    _context.reset();
    if (_engine) _engine->scenes().UnloadAll();
}

std::unique_ptr<LevelDocument> LevelDocument::Open(const std::filesystem::path& assetsDir,
                                                   const std::filesystem::path& file,
                                                   std::string& error) {
    auto text = ReadText(file);
    if (!text) {
        error = "cannot read " + file.string() + ": the file is missing or unreadable";
        return nullptr;
    }
    std::string parseError;
    auto data = engine::ParseJson(*text, &parseError);
    if (!data) {
        error = file.string() + " is not valid JSON: " + parseError;
        return nullptr;
    }
    std::unique_ptr<LevelDocument> document(new LevelDocument());
    // Parsing drops whatever follows the last brace, so the final newline is noted from the raw
    // text for Serialize to put back.
    document->_trailingNewline = !text->empty() && text->back() == '\n';
    if (!document->Load(assetsDir, file, std::move(*data), error)) return nullptr;
    return document;
}

std::unique_ptr<LevelDocument> LevelDocument::Create(const std::filesystem::path& assetsDir,
                                                     const std::filesystem::path& file,
                                                     const engine::Json& data, std::string& error) {
    std::unique_ptr<LevelDocument> document(new LevelDocument());
    document->_isNew = true;
    if (!document->Load(assetsDir, file, data, error)) return nullptr;
    // Nothing of a new level comes from a file: it is written the way the tool writes.
    document->_objects.clear();
    document->_components.clear();
    // The maps are emptied before this assignment because their nodes point into the old
    // _original.
    document->_original = engine::Json::object();
    document->_original["objects"] = engine::Json::array();
    return document;
}

bool LevelDocument::Load(const std::filesystem::path& assetsDir, const std::filesystem::path& file,
                         engine::Json data, std::string& error) {
    // The shape is checked before a member is set or an engine made; the later steps index
    // "objects" without asking again.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        error = file.string() + ": expected an object with an \"objects\" array";
        return false;
    }
    _assetsDir = assetsDir;
    _file = file;
    _original = std::move(data);

    engine::EngineOptions options;
    options.assetsDir = assetsDir;
    options.prefs = engine::PrefsStore::InMemory();
    _engine = std::make_unique<engine::Engine>(std::move(options));
    // Editing is switched on before the scene is loaded, since the objects are built during that
    // load.
    _engine->scenes().SetEditing(true);
    _templates = std::make_unique<TemplateCatalog>(*_engine, assetsDir / "templates");
    {
        // The capture covers just the load. A line of a level other than Log becomes a load
        // problem, and a single one is enough to skip the mapping below and to make Save refuse.
        engine::LogCapture capture;
        const std::string key = file.string();
        _engine->scenes().AddSceneData(key, _original);
        _engine->scenes().LoadFirstScene(key);
        for (const auto& line : capture.Lines())
            if (line.Level != engine::LogLevel::Log) _loadProblems.push_back(line.Text);
    }
    _scene = _engine->scenes().activeScene();
    if (!_scene) {
        error = file.string() + ": the scene could not be built";
        return false;
    }
    _context = std::make_unique<EditContext>(*_engine, *_scene, *_templates);
    _context->source = "scene file " + file.string();
    // With every object built, the roots follow the file's list one for one.
    if (_loadProblems.empty()) {
        // Pairing is by position: root 2 belongs to node 2. One object left out by the loader
        // would shift those after it onto the wrong nodes, which is why a scene with load problems
        // is not mapped at all.
        const auto roots = LiveChildren(*_scene, nullptr);
        const auto& nodes = _original["objects"];
        for (std::size_t i = 0; i < roots.size() && i < nodes.size(); ++i)
            MapObject(*roots[i], nodes[i]);
    }
    // Writing some components out settles derived values (a UI element's transform follows
    // its rectangle); done once here, no command's report shows it as a change.
    SceneSnapshot::Take(*this);
    return true;
}

// Pairs an object, then its components and children, with the node it was read from. An instance
// holds its template's parts first and the node's additions after them: with a prototype of 3
// components and 2 children, the node's components[0] is the object's component 3 and its
// children[0] is child 2. The inherited parts get no entry, so NodeOf gives null for them. Without
// a template both offsets stay 0.
void LevelDocument::MapObject(engine::GameObject& object, const engine::Json& node) {
    ObjectOrigin origin{engine::Ref<engine::GameObject>(object), &node, ""};
    std::size_t firstComponent = 0;
    std::size_t firstChild = 0;
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        origin.templateName = it->get<std::string>();
        if (engine::GameObject* prototype = _templates->Find(origin.templateName)) {
            firstComponent = prototype->components().size();
            firstChild = prototype->children().size();
        }
    }
    _objects[&object] = origin;
    // Both lengths bound the loop, so a surplus on either side is left unpaired.
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (std::size_t i = 0; i < it->size() && firstComponent + i < object.components().size();
             ++i) {
            engine::Component* component = object.components()[firstComponent + i].get();
            _components[component] = {engine::Ref<engine::Component>(component), &(*it)[i]};
        }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (std::size_t i = 0; i < it->size() && firstChild + i < object.children().size(); ++i)
            MapObject(*object.children()[firstChild + i], (*it)[i]);
}

// The map is keyed by address, and a new object may be given the address of a destroyed one.
// Comparing the stored Ref with the object keeps such a newcomer from inheriting the old node.
const engine::Json* LevelDocument::NodeOf(const engine::GameObject& object) const {
    auto it = _objects.find(&object);
    if (it == _objects.end() || it->second.object.Get() != &object) return nullptr;
    return it->second.node;
}

const engine::Json* LevelDocument::NodeOf(const engine::Component& component) const {
    auto it = _components.find(&component);
    if (it == _components.end() || it->second.component.Get() != &component) return nullptr;
    return it->second.node;
}

std::string LevelDocument::TemplateOf(const engine::GameObject& object) const {
    auto it = _objects.find(&object);
    if (it == _objects.end() || it->second.object.Get() != &object) return "";
    return it->second.templateName;
}

// The node is null because no part of the file describes a placed instance. The assignment also
// replaces an entry left under the same address.
void LevelDocument::MarkTemplateInstance(engine::GameObject& object,
                                         const std::string& templateName) {
    _objects[&object] = {engine::Ref<engine::GameObject>(object), nullptr, templateName};
}

void LevelDocument::MarkRecordChanged(std::shared_ptr<engine::Record> record,
                                      std::shared_ptr<engine::Record> (*fresh)()) {
    // Records are told apart by pointer. Marking one twice keeps the first entry, so Save lists
    // its file once.
    for (const auto& known : _records)
        if (known.record == record) return;
    _records.push_back({std::move(record), fresh});
}

std::vector<std::shared_ptr<engine::Record>> LevelDocument::changedRecords() const {
    std::vector<std::shared_ptr<engine::Record>> records;
    for (const auto& entry : _records) records.push_back(entry.record);
    return records;
}

// Each call replaces the write notes, including the call Save makes.
std::string LevelDocument::Serialize() {
    SceneWriter writer(*this);
    std::string text = writer.Write(_original).dump(2);
    _writeNotes = writer.notes();
    if (_trailingNewline) text += '\n';
    return text;
}

// Finds the entry by the record's address, since `fresh` is stored there; a record that was not
// marked gives an empty string.
std::string LevelDocument::SerializeRecord(const engine::Record& record) {
    for (const auto& entry : _records)
        if (entry.record.get() == &record)
            return RecordWriter(*_context).Write(*entry.record, entry.fresh,
                                                 _engine->resources().FileOf(record.assetPath()));
    return "";
}

bool LevelDocument::Save(std::string& error) {
    if (!_loadProblems.empty()) {
        error = _file.string() + " had " + std::to_string(_loadProblems.size()) +
                " problem(s) when it was read (above); written back it would lose what the "
                "loader left out, so it is left as it is";
        return false;
    }
    // Everything is put into words before anything is written.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    files.emplace_back(_file, Serialize());
    for (const auto& entry : _records)
        files.emplace_back(_engine->resources().FileOf(entry.record->assetPath()),
                           SerializeRecord(*entry.record));
    // The scene comes first, then the records in the order they were marked. The first failure
    // ends the loop, and files ahead of it have already been replaced.
    for (const auto& [path, text] : files)
        if (!WriteAtomically(path, text, error)) return false;
    return true;
}

}  // namespace Authoring
