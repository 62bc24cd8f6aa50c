/*
 * Runs a batch of editing commands against one level scene held in memory and writes it back at
 * the end. Run opens or creates the document, then hands the commands in order to Execute, which
 * picks a handler by the first word and falls back to commands the scene's own components offer.
 * Handlers answer with an empty string for success or the reason for failure, and the first
 * failure ends the run before the save. Around the edits, Run compares snapshots to report what
 * changed, and a single flag decides whether saving is needed.
 */
#include "authoring/LevelTool.h"

#include <cstdlib>
#include <ostream>
#include <unordered_map>

#include "authoring/EditContext.h"
#include "authoring/FieldEditor.h"
#include "authoring/GemSprayPreview.h"
#include "authoring/JsonMerge.h"
#include "authoring/LevelCheck.h"
#include "authoring/LevelDocument.h"
#include "authoring/LevelPreview.h"
#include "authoring/ObjectPaths.h"
#include "authoring/SceneSnapshot.h"
#include "authoring/StarterLevel.h"
#include "authoring/TemplateCatalog.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/ObjectCopier.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Resources.h"
#include "game/player/camera/CameraControl.h"
#include "game/player/camera/CameraStaticData.h"

namespace Authoring {

// One authoring command together with the object whose component offers it. The object is not
// owned, so an entry is good for as long as that object lives; callers build the list afresh
// instead of keeping it.
struct LevelTool::Offered {
    engine::GameObject* object = nullptr;
    std::string type;  // the component (or record) that offers it
    engine::AuthoringCommand command;
};

namespace {

// Reads a word as a float and accepts it when strtof used up the whole word: "1.5" passes, "1.5x"
// stops at the x and is refused. The empty word needs its own test, because strtof would stop at
// the terminator at once and it would pass as 0.
bool Number(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end && *end == '\0';
}

// Three numbers at `at` ("1 2 3", or one word "1,2,3"); advances past them.
bool TakeVector(const std::vector<std::string>& words, std::size_t& at, engine::Vector3& out) {
    // Holds the numbers until all three have parsed, so a failed attempt leaves both `out` and
    // `at` as they were and the caller can read the same word as something else.
    float v[3];
    if (at + 3 <= words.size() && Number(words[at], v[0]) && Number(words[at + 1], v[1]) &&
        Number(words[at + 2], v[2])) {
        out = {v[0], v[1], v[2]};
        at += 3;
        return true;
    }
    // The one-word form. Commas become blanks, so "1,2,3" and a quoted "1 2 3" take the same path,
    // and `at` moves by one word instead of three.
    if (at < words.size()) {
        std::string text = words[at];
        for (char& c : text)
            if (c == ',') c = ' ';
        std::vector<std::string> parts;
        std::size_t i = 0;
        // Splits on runs of blanks. In "1 2 3" the last search finds no blank, so substr takes the
        // rest and `i` jumps to the end. With trailing blanks the inner loop reaches the end
        // first, and the test before push_back keeps an empty part out.
        while (i < text.size()) {
            while (i < text.size() && text[i] == ' ') ++i;
            std::size_t end = text.find(' ', i);
            if (i < text.size()) parts.push_back(text.substr(i, end - i));
            i = end == std::string::npos ? text.size() : end;
        }
        if (parts.size() == 3 && Number(parts[0], v[0]) && Number(parts[1], v[1]) &&
            Number(parts[2], v[2])) {
            out = {v[0], v[1], v[2]};
            ++at;
            return true;
        }
    }
    return false;
}

std::string Shown(const engine::Vector3& v) {
    // The qualifier is needed: inside the unnamed namespace this function hides the
    // Authoring::Shown that takes JSON.
    return Authoring::Shown(engine::Json::array({v.x, v.y, v.z}));
}

// Turns the split words back into a line for the echo in Run. Words with a blank, and empty ones,
// get quotes so that the word borders stay visible: place, Big Rock, at becomes place "Big Rock"
// at.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words) {
        const bool quote = w.find(' ') != std::string::npos || w.empty();
        text += (text.empty() ? "" : " ") + (quote ? "\"" + w + "\"" : w);
    }
    return text;
}

}  // namespace

LevelTool::LevelTool(LevelToolOptions options) : _options(std::move(options)) {}
LevelTool::~LevelTool() = default;

// A bare name is looked up among the scenes, so "Intro" becomes scenes/Intro.json under the assets
// directory. Anything with a slash or a .json extension is taken as a path exactly as given, so
// "Intro.json" is relative to the working directory and not to the assets.
std::filesystem::path LevelTool::SceneFile(const std::filesystem::path& assetsDir,
                                           const std::string& scene) {
    const std::filesystem::path given(scene);
    if (scene.find('/') != std::string::npos || given.extension() == ".json") return given;
    return assetsDir / "scenes" / (scene + ".json");
}

// Printed by the help command. The verbs are matched by hand in Execute and the options of place
// in Place, so a change there needs the same change in this text.
std::string LevelTool::CommandHelp() {
    return R"(Commands (several in one call apart by ";", or one a line in a --commands file):
  new                          start the level from the starter scene (the file must not exist)
  list [OBJECT-PATH]           the objects with their components; of one object, its
                               values, fields and authoring commands
  place TEMPLATE at X Y Z|MARKER-PATH [offset X Y Z] [under PARENT-PATH] [as NAME]
                               a copy of a template, at a position or at a marker object
  set OBJECT-PATH FIELD VALUE  an authored value: position, rotation, scale, active, layer,
                               tag, or a component field (Component.field when two
                               components have it; _settings.FogEnd, _cameras[1] inside one);
                               the component's edit rules run after it
  remove OBJECT-PATH           delete an object and everything under it
  rename OBJECT-PATH NAME      rename an object (references follow it)
  check                        what would break play; fails when anything does
  save                         write the scene even when nothing changed (a normalising write)
  preview FILE.png             the level from above in FILE.png, the start camera's view in
                               FILE-start.png (needs a display or SDL's offscreen GL)
  [OBJECT-PATH] Component.Command [ARGS] | Command [ARGS]
                               an authoring command a component offers (list shows them);
                               without the object when only one object offers it, e.g.
                               AddModule, "Road/Stairs" Stairs.CreateStairs, Chest.ThrowGems
                               [PICTURE.png] (a short run of the spray: where the gems land,
                               and pictures of it),
                               CameraStaticData.SaveMinPositionToTarget [X Y Z] (default:
                               where the main camera stands)
Values: numbers, true/false, texts, "X Y Z" for vectors, "#rrggbb" for colours, an object
path or template:NAME for references, none to clear one, or any JSON value.)";
}

// Returns 0 on success, also when nothing needed writing; 1 when a command or the save failed, or
// when a new level's file already exists; 2 when there is no scene to work on or it could not be
// opened or created.
int LevelTool::Run(std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = SceneFile(_options.assetsDir, _options.scene);
    std::vector<ToolCommand> commands = _options.commands;
    // Looks at the first word of the first command, so a command must hold at least one word. The
    // answer is needed before the loop, since it decides whether the file has to exist or has to
    // be absent.
    const bool creating = !commands.empty() && commands.front().words.front() == "new";
    std::string error;
    if (creating) {
        if (std::filesystem::exists(file)) {
            err << "leveltool: " << commands.front().source << ": new: " << file.string()
                << " already exists; nothing was written\n";
            return 1;
        }
        // The starter is read with the real templates, then written the tool's way.
        engine::EngineOptions options;
        // This engine serves just to read the templates for the starter and goes away at the end
        // of the branch; its preferences are kept in memory. The document brings the engine that
        // the commands work in.
        options.assetsDir = _options.assetsDir;
        options.prefs = engine::PrefsStore::InMemory();
        engine::Engine probe(std::move(options));
        TemplateCatalog templates(probe, _options.assetsDir / "templates");
        _document = LevelDocument::Create(_options.assetsDir, file, StarterLevel(templates), error);
        if (_document) out << "new level " << file.string() << " from the starter\n";
        // The new command is done at this point. Left in the list, it would reach Execute, which
        // refuses it as a command that is not the first.
        commands.erase(commands.begin());
    } else {
        if (!std::filesystem::exists(file)) {
            err << "leveltool: there is no scene " << file.string()
                << " (start one with: leveltool \"" << _options.scene << "\" new)\n";
            return 2;
        }
        _document = LevelDocument::Open(_options.assetsDir, file, error);
    }
    // Both branches meet here: a null document means that `error` holds the reason.
    if (!_document) {
        err << "leveltool: " << error << "\n";
        return 2;
    }
    // Problems met while reading are reported but do not stop the run, so a damaged scene can
    // still be listed and mended.
    for (const auto& problem : _document->loadProblems())
        err << "leveltool: " << file.filename().string() << ": when read: " << problem << "\n";

    // A fresh level counts as edited from the start, so "new" with no further command is still
    // saved.
    bool edited = creating;
    for (const ToolCommand& command : commands) {
        bool changes = false;
        out << "> " << Joined(command.words) << "\n";
        // Taken ahead of all commands, even those that just read, because whether a command
        // changes the scene is known after Execute returns.
        const SceneSnapshot before = SceneSnapshot::Take(*_document);
        // Remembers the objects from before the command, to tell later which ones it made. The
        // address alone is not enough: a removed object's memory may be handed to a new one. The
        // reference stored beside it settles that, since it no longer yields the old object.
        std::unordered_map<const engine::GameObject*, engine::Ref<engine::GameObject>> existing;
        for (engine::GameObject* go : AllObjects(_document->scene())) existing[go] = go;
        std::string why = Execute(command, out, changes);
        if (!why.empty()) {
            err << "leveltool: " << command.source << ": " << command.words.front() << ": " << why
                << "\n";
            // Said when there were edits to lose; a list that fails as the first command has
            // nothing to report here. Earlier successful commands of the batch are dropped too, as
            // the return skips the save.
            if (edited || changes) err << "leveltool: nothing was written\n";
            return 1;
        }
        if (changes) {
            edited = true;
            // A frame of no time carries out what a command destroyed the deferred way; in
            // an edited scene nothing else runs in it.
            _document->engine().Tick(0.0f);
            // Copies a command made keep their paths apart from their siblings' ("RoadModule
            // (2)"), so that later commands can name each one.
            auto isNew = [&](const engine::GameObject* go) {
                // New means either an address not seen before or one whose remembered object is
                // gone.
                auto it = existing.find(go);
                return it == existing.end() || it->second.Get() != go;
            };
            for (engine::GameObject* go : AllObjects(_document->scene())) {
                // Only the top of a new subtree: a copy's own parts keep the template's names.
                if (!isNew(go) || (go->parent() && isNew(go->parent()))) continue;
                for (engine::GameObject* sibling : LiveChildren(_document->scene(), go->parent()))
                    if (sibling != go && sibling->name() == go->name()) {
                        // One rename is enough, so the search ends at the first clash. It is the
                        // new object that gives way; objects that were there before the command
                        // keep their names, and with them their paths.
                        go->SetName(UniqueChildName(_document->scene(), go->parent(), go->name()));
                        break;
                    }
            }
            // Compared after the tick and the renaming, so the report shows the final names and
            // leaves out what was destroyed.
            const auto lines = SceneSnapshot::Changes(before, SceneSnapshot::Take(*_document));
            for (const auto& line : lines) out << "  " << line << "\n";
        }
    }
    // Batches of list, check, preview or help end here, and the scene file is not touched.
    if (!edited) return 0;
    // By now the commands have run and their changes have been printed, so a dry run differs from
    // a real one in the missing save.
    if (_options.dryRun) {
        out << "dry run: " << file.string() << " left as it was\n";
        return 0;
    }
    if (!_document->Save(error)) {
        err << "leveltool: " << error << "\n";
        return 1;
    }
    out << "wrote " << file.string() << "\n";
    for (const auto& note : _document->writeNotes()) out << "  note: " << note << "\n";
    // Editing a camera offset changes a record, which lives in a file apart from the scene, so
    // those files are named as well.
    for (const auto& record : _document->changedRecords())
        out << "wrote " << _document->engine().resources().FileOf(record->assetPath()).string()
            << "\n";
    return 0;
}

// Carries out one command and returns the reason when it fails, or an empty string. `changes`
// tells Run whether to tidy up, report differences and save.
std::string LevelTool::Execute(const ToolCommand& command, std::ostream& out, bool& changes) {
    const auto& words = command.words;
    const std::string& verb = words.front();
    const std::vector<std::string> args(words.begin() + 1, words.end());
    try {
        if (verb == "new") return "only the first command of a call can start a new level";
        if (verb == "help") {
            out << CommandHelp() << "\n";
            return "";
        }
        if (verb == "list") return List(args, out);
        if (verb == "check") return Check(out);
        if (verb == "preview") return Preview(args, out);
        // Set before the edit runs, so that a command failing or throwing halfway still counts as
        // having changed something. The verbs that just read must stay above this line, or they
        // would cause a save.
        changes = true;
        // Nothing is written at this point. Leaving `changes` true marks the scene as edited, and
        // Run saves it once after the last command.
        if (verb == "save") return args.empty() ? "" : "save takes no arguments";
        if (verb == "place") return Place(args, out);
        if (verb == "set") return Set(args);
        if (verb == "remove") return Remove(args);
        if (verb == "rename") return Rename(args);
        bool known = false;
        std::string why = RunOffered(words, out, known);
        // An unknown command touched nothing, and the spray picture is no edit either; both come
        // back with `known` false and must not lead to a save.
        if (!known) changes = false;
        return why;
    } catch (const std::exception& e) {
        // Turns an exception from a handler or a component's command into an ordinary failure, so
        // Run stops without saving.
        return std::string("failed: ") + e.what();
    }
}

std::string LevelTool::List(const std::vector<std::string>& args, std::ostream& out) {
    engine::Scene& scene = _document->scene();
    if (args.size() > 1) return "expected at most one object path (quote a path with blanks)";
    if (args.empty()) {
        // A lambda cannot call itself by name while its type is being deduced, so it is passed to
        // itself as the first argument. Depth gives the indent: a grandchild of a root has depth 2
        // and starts after four blanks.
        auto visit = [&](auto& self, engine::GameObject& go, int depth) -> void {
            std::string line(static_cast<std::size_t>(depth * 2), ' ');
            line += go.name();
            std::string types;
            for (const auto& c : go.components())
                if (!c->IsDestroyRequested())
                    types += (types.empty() ? "" : ", ") + ComponentTypeName(*c);
            if (!types.empty()) line += "  [" + types + "]";
            if (const std::string t = _document->TemplateOf(go); !t.empty())
                line += "  (template " + t + ")";
            if (!go.activeSelf()) line += "  (inactive)";
            out << line << "\n";
            for (engine::GameObject* child : LiveChildren(scene, &go))
                self(self, *child, depth + 1);
        };
        for (engine::GameObject* root : LiveChildren(scene, nullptr)) visit(visit, *root, 0);
        const auto offered = OfferedCommands();
        if (!offered.empty()) out << "authoring commands:\n";
        for (const auto& o : offered)
            out << "  " << o.object->transform().Path() << " " << o.type << "." << o.command.name
                << "\n";
        return "";
    }
    // With a path, the answer covers that object and the names of its direct children, and leaves
    // their subtrees out.
    std::string error;
    engine::GameObject* go = FindObject(scene, args[0], &error);
    if (!go) return error;
    out << go->transform().Path();
    if (const std::string t = _document->TemplateOf(*go); !t.empty())
        out << "  (template " << t << ")";
    out << "\n";
    for (const auto& line : FieldEditor(*_document).Describe(*go)) out << "  " << line << "\n";
    for (engine::GameObject* child : LiveChildren(scene, go))
        out << "  child " << child->name() << "\n";
    for (const auto& offered : OfferedCommands())
        if (offered.object == go)
            out << "  command " << offered.type << "." << offered.command.name
                << (offered.command.help.empty() ? "" : ": " + offered.command.help) << "\n";
    return "";
}

// Works in two stages: all arguments are read and checked first, then the copy is made. A mistake
// in a late option therefore leaves the scene as it was.
std::string LevelTool::Place(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() < 3 || args[1] != "at")
        return "usage: place TEMPLATE at X Y Z|MARKER-PATH [offset X Y Z] [under PARENT-PATH] [as "
               "NAME]";
    engine::Scene& scene = _document->scene();
    engine::GameObject* prototype = _document->templates().Find(args[0]);
    if (!prototype) {
        std::string names;
        for (const auto& n : _document->templates().Names())
            names += (names.empty() ? "" : ", ") + n;
        return "no template \"" + args[0] + "\" (templates: " + names + ")";
    }
    std::size_t at = 2;
    engine::Vector3 position;
    std::string marker;
    // Numbers are tried before paths, so a marker whose path reads as three numbers is taken as a
    // position. On failure `at` still points at the third argument, which the size check above has
    // shown to exist.
    if (!TakeVector(args, at, position)) {
        std::string error;
        engine::GameObject* found = FindObject(scene, args[at], &error);
        if (!found) return "at: " + error;
        position = found->transform().position();
        marker = found->transform().Path();
        ++at;
    }
    engine::GameObject* parent = nullptr;
    std::string name = prototype->name();
    // The options may come in any order. Offsets add up, while a later under or as replaces an
    // earlier one: at 0 0 0 offset 1 0 0 offset 0 2 0 ends at 1 2 0.
    while (at < args.size()) {
        const std::string& word = args[at++];
        if (word == "offset") {
            engine::Vector3 offset;
            if (!TakeVector(args, at, offset)) return "offset: expected three numbers X Y Z";
            position += offset;
        } else if (word == "under" && at < args.size()) {
            std::string error;
            parent = FindObject(scene, args[at++], &error);
            if (!parent) return "under: " + error;
        } else if (word == "as" && at < args.size()) {
            name = args[at++];
            // The slash separates the names in an object path, so a name holding one could not be
            // addressed afterwards.
            if (name.empty() || name.find('/') != std::string::npos)
                return "as: a name without '/' is expected";
        } else {
            // An under or as that ends the line without its value also lands here.
            return "unexpected \"" + word + "\" (expected offset, under or as)";
        }
    }
    auto copy = engine::CloneObjectTree(_document->engine(), *prototype);
    // Kept because the owning pointer is moved into the parent or the scene below, while the
    // object is still needed for its position, template mark and report.
    engine::GameObject* placed = copy.get();
    // Chosen before the copy is attached, so the copy itself is not among the siblings its name is
    // compared with.
    placed->SetName(UniqueChildName(scene, parent, name));
    if (parent)
        parent->AttachChild(std::move(copy));
    else
        scene.AddRoot(std::move(copy));
    // Comes after attaching, so the position is put on the object in its final place in the tree.
    placed->transform().SetPosition(position);
    _document->MarkTemplateInstance(*placed, args[0]);
    out << "  placed " << placed->transform().Path() << " (template " << args[0] << ") at "
        << Shown(position) << (marker.empty() ? "" : " (" + marker + ")") << "\n";
    return "";
}

std::string LevelTool::Set(const std::vector<std::string>& args) {
    if (args.size() < 3) return "usage: set OBJECT-PATH FIELD VALUE";
    std::string error;
    engine::GameObject* go = FindObject(_document->scene(), args[0], &error);
    if (!go) return error;
    // All words after the field name are passed on together, so set Rock position 1 2 3 hands over
    // three value words.
    return FieldEditor(*_document)
        .Set(*go, args[1], std::vector<std::string>(args.begin() + 2, args.end()));
}

std::string LevelTool::Remove(const std::vector<std::string>& args) {
    if (args.size() != 1) return "usage: remove OBJECT-PATH";
    std::string error;
    engine::GameObject* go = FindObject(_document->scene(), args[0], &error);
    if (!go) return error;
    // Destroys at once instead of waiting for the tick in Run.
    _document->engine().DestroyImmediate(*go);
    return "";
}

std::string LevelTool::Rename(const std::vector<std::string>& args) {
    if (args.size() != 2) return "usage: rename OBJECT-PATH NAME";
    std::string error;
    engine::GameObject* go = FindObject(_document->scene(), args[0], &error);
    if (!go) return error;
    const std::string& name = args[1];
    if (name.empty() || name.find('/') != std::string::npos)
        return "a name cannot be empty or hold '/'";
    // Unlike place, which finds a free name by itself, rename refuses a name already taken. The
    // object itself is left out of the comparison, so giving it the name it has succeeds.
    for (engine::GameObject* sibling : LiveChildren(_document->scene(), go->parent()))
        if (sibling != go && sibling->name() == name)
            return go->transform().Path() + ": a sibling is already called \"" + name + "\"";
    go->SetName(name);
    return "";
}

// Notes are just printed, but a problem makes the command fail. As a failure ends the run before
// the save, a check placed after edits in the same batch keeps a broken scene from being written.
std::string LevelTool::Check(std::ostream& out) {
    LevelCheck check(*_document);
    const auto problems = check.Run();
    for (const auto& note : check.notes()) out << "  note: " << note << "\n";
    for (const auto& problem : problems) out << "  " << check.Format(problem) << "\n";
    if (problems.empty()) {
        out << "  " << _document->file().filename().string()
            << ": nothing found that would break play\n";
        return "";
    }
    return std::to_string(problems.size()) + " problem(s) would break play (above)";
}

std::string LevelTool::Preview(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1) return "usage: preview FILE.png";
    std::string report;
    // Draws the document as it stands in memory, including the edits made by earlier commands of
    // the batch.
    std::string why = LevelPreview(*_document).Render(args[0], &report);
    if (!why.empty()) return why;
    std::size_t at = 0;
    while (at < report.size()) {
        // Indents the report line by line. A final line break moves `at` to the end of the text,
        // so no empty line follows; a last line without one is taken whole.
        const auto end = report.find('\n', at);
        out << "  " << report.substr(at, end - at) << "\n";
        at = end == std::string::npos ? report.size() : end + 1;
    }
    return "";
}

// Asks the live components again on each call, because an earlier command may have added or
// removed some. Components waiting to be destroyed are passed over.
std::vector<LevelTool::Offered> LevelTool::OfferedCommands() {
    std::vector<Offered> offered;
    for (engine::GameObject* go : AllObjects(_document->scene())) {
        for (const auto& c : go->components()) {
            if (c->IsDestroyRequested()) continue;
            engine::AuthoringCommandList list;
            c->AuthoringCommands(list);
            for (auto& command : list)
                offered.push_back({go, ComponentTypeName(*c), std::move(command)});
        }
    }
    return offered;
}

std::string LevelTool::RunOffered(const std::vector<std::string>& words, std::ostream& out,
                                  bool& known) {
    // [OBJECT-PATH] Component.Command|Command [ARGS]
    engine::GameObject* object = nullptr;
    std::size_t at = 0;
    // A lone word is taken as a command, even if an object has that name. With two or more, the
    // first is tried as a path; when no object matches, that is no error and the word is read as
    // the command.
    if (words.size() >= 2)
        if (engine::GameObject* found = FindObject(_document->scene(), words[0])) {
            object = found;
            at = 1;
        }
    const std::string& name = words[at];
    const std::vector<std::string> args(words.begin() + static_cast<long>(at) + 1, words.end());
    std::string type;
    std::string command = name;
    // Splits at the first dot: Stairs.CreateStairs gives the type Stairs and the command
    // CreateStairs. Without a dot the type stays empty and matches any component below.
    if (auto dot = name.find('.'); dot != std::string::npos) {
        type = name.substr(0, dot);
        command = name.substr(dot + 1);
    }
    // The camera tuning record's actions work on the scene's CameraControl.
    if ((type.empty() || type == "CameraStaticData") &&
        (command == "SaveMinPositionToTarget" || command == "SaveMaxPositionToTarget")) {
        // Handled ahead of the search through components, since the command acts on a record and
        // needs the camera objects gathered from the whole scene.
        known = true;
        return SaveCameraPosition(args, command == "SaveMaxPositionToTarget", out);
    }
    std::vector<Offered> matches;
    // Remembers that the command exists somewhere even when the object given does not offer it,
    // which separates an unknown command from one sent to the wrong object.
    bool anyNamed = false;
    for (auto& offered : OfferedCommands()) {
        if (offered.command.name != command || (!type.empty() && offered.type != type)) continue;
        anyNamed = true;
        if (object && offered.object != object) continue;
        matches.push_back(std::move(offered));
    }
    if (matches.empty()) {
        if (!anyNamed && !object)
            return "unknown command \"" + name + "\" (leveltool --help lists the commands)";
        known = object != nullptr || anyNamed;
        // Lists what the object does offer, so the user can correct the command without a separate
        // list.
        if (object) {
            std::string offers;
            for (const auto& o : OfferedCommands())
                if (o.object == object)
                    offers += (offers.empty() ? "" : ", ") + o.type + "." + o.command.name;
            return object->transform().Path() + " offers no command " + name +
                   (offers.empty() ? " (it offers none)" : " (it offers " + offers + ")");
        }
        return "no object offers " + name;
    }
    // The command is not run on several objects at once; the paths are printed so that one can be
    // put in front.
    if (matches.size() > 1) {
        std::string where;
        for (const auto& m : matches)
            where += (where.empty() ? "" : ", ") + m.object->transform().Path();
        return name + " is offered by " + std::to_string(matches.size()) + " objects (" + where +
               "): put the object's path first";
    }
    known = true;
    const Offered& chosen = matches.front();
    // In an edited scene routines never run, so the spray is shown by a short run instead.
    if (chosen.type == "Chest" && command == "ThrowGems") {
        known = false;  // a picture, not an edit
        if (args.size() > 1) return "usage: Chest.ThrowGems [PICTURE.png]";
        std::vector<std::string> lines;
        const std::filesystem::path picture =
            std::filesystem::path(args.empty() ? std::string("gems.png") : args[0]);
        std::string why = GemSprayPreview(*_document).Run(*chosen.object, picture, lines);
        for (const auto& line : lines) out << "  " << line << "\n";
        return why;
    }
    out << "  " << chosen.object->transform().Path() << ": " << chosen.type << "."
        << chosen.command.name << "\n";
    // The component does the edit itself and answers like the handlers here, with an empty string
    // for success. Run then finds what it changed by comparing snapshots.
    std::string why = chosen.command.run(args);
    if (!why.empty())
        return chosen.object->transform().Path() + ": " + chosen.type + "." + command + ": " + why;
    return "";
}

// Needs three things from the scene: the first CameraControl, the first camera marked main, and
// the record named by a CameraInstaller. The main camera is required just when no position is
// given. `max` selects which of the two offsets is saved.
std::string LevelTool::SaveCameraPosition(const std::vector<std::string>& args, bool max,
                                          std::ostream& out) {
    engine::Scene& scene = _document->scene();
    GameCamera::CameraControl* control = nullptr;
    std::shared_ptr<StaticData::CameraStaticData> record;
    engine::Camera* mainCamera = nullptr;
    for (engine::GameObject* go : AllObjects(scene)) {
        if (auto* c = go->GetComponent<GameCamera::CameraControl>(); c && !control) control = c;
        if (auto* c = go->GetComponent<engine::Camera>(); c && c->isMain() && !mainCamera)
            mainCamera = c;
        for (const auto& c : go->components()) {
            // Recognised by type name, and its record path is read from the component's written
            // JSON. A missing field gives a null value, which the string test skips, so the search
            // goes on to the next installer.
            if (ComponentTypeName(*c) != "CameraInstaller" || record) continue;
            const auto path =
                _document->context().Write(*c).value("_cameraStaticData", engine::Json());
            if (path.is_string())
                record = _document->engine().resources().Load<StaticData::CameraStaticData>(
                    path.get<std::string>());
        }
    }
    if (!control) return "the scene has no CameraControl (the LevelCameras template)";
    if (!record) return "no CameraInstaller names a CameraStaticData record";
    engine::Vector3 position;
    std::size_t at = 0;
    if (!args.empty()) {
        // The second test refuses leftovers: for 1 2 3 4 the vector ends at word 3 of 4, so the
        // command fails instead of ignoring the last number.
        if (!TakeVector(args, at, position) || at != args.size())
            return "expected the camera's position as three numbers X Y Z, or nothing for the main "
                   "camera";
    } else {
        if (!mainCamera) return "the scene has no main Camera; give the position as X Y Z";
        position = mainCamera->transform().position();
    }
    EditContext& context = _document->context();
    // Must be written out before the save call below changes the record, or there would be no old
    // state to compare with.
    const engine::Json before = context.Write(*record);
    std::string why = max ? record->SaveMaxPositionToTarget(*control, position)
                          : record->SaveMinPositionToTarget(*control, position);
    if (!why.empty()) return why;
    // Reached after a successful change, so a refused position does not mark the record for
    // writing.
    _document->MarkRecordChanged(record, [] {
        return std::shared_ptr<engine::Record>(std::make_shared<StaticData::CameraStaticData>());
    });
    std::vector<std::string> lines;
    Differences(before, context.Write(*record), "", lines);
    out << "  camera at " << Shown(position) << (args.empty() ? " (the main camera)" : "") << "\n";
    for (const auto& line : lines)
        out << "  ~ record " << record->assetPath() << ": " << line << "\n";
    // Saving the same offset again is a success, and this line explains why no difference is
    // shown.
    if (lines.empty()) out << "  (the record already held that offset)\n";
    return "";
}

}  // namespace Authoring
