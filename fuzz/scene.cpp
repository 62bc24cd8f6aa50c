// Scene and template files, built by the real game's components: any text is either refused
// with an error line or built; an object with an "objects" array always becomes the active
// scene, and the scene plays a frame.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/app/GameLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/runtime/ObjectBuilder.h"
#include "engine/data/PrefsStore.h"
#include "fuzz/FuzzCheck.h"

namespace {

engine::Engine& SharedEngine() {
    static engine::Engine& instance = []() -> engine::Engine& {
        engine::EngineOptions options;
        options.assetsDir = SR_ASSETS_DIR;
        options.prefs = engine::PrefsStore::InMemory();
        static engine::Engine made(std::move(options));
        made.AddSystem(
            std::make_unique<engine::AudioSystem>(engine::AudioOutput::Silent, "fuzzing"));
        return made;
    }();
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = engine::ParseJson(text);
    if (!json) return 0;
    engine::Engine& engine = SharedEngine();

    // As a template file: a root object built as an inactive prototype.
    {
        engine::ObjectBuilder builder(engine, "template file Fuzz.json",
                                      engine::ObjectBuilder::PathBase::TemplateRoot);
        if (auto root = builder.Build(*json)) builder.ApplyFields({root.get()});
    }

    // As a scene file.
    engine.scenes().AddSceneData("Fuzz", *json);
    engine.scenes().LoadScene("Fuzz");
    engine.Tick(1.0f / 60.0f);
    const bool scene =
        json->is_object() && json->contains("objects") && (*json)["objects"].is_array();
    FUZZ_CHECK(scene == (engine.scenes().GetActiveSceneName() == "Fuzz"));
    engine.Tick(1.0f / 60.0f);
    // The next input starts from an empty scene.
    engine.scenes().AddSceneData("Empty", engine::Json{{"objects", engine::Json::array()}});
    engine.scenes().LoadScene("Empty");
    engine.Tick(1.0f / 60.0f);
    return 0;
}
