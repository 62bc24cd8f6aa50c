#include "game/flow/data/SaveLoad.h"

#include "engine/core/Debug.h"
#include "game/flow/data/DataExtensions.h"

namespace Data {

SaveLoad::SaveLoad(Infrastructure::Services::PersistentProgress* persistentProgress,
                   engine::PrefsStore* prefs)
    : _persistentProgress(persistentProgress), _prefs(prefs) {}

std::unique_ptr<PlayerProgress> SaveLoad::LoadProgress() {
    if (!_prefs) return nullptr;
    std::string text = _prefs->GetString(ProgressKey, "");
    if (text.empty()) return nullptr;
    ReadReport report;
    auto progress = DataExtensions::ToDeserialized<PlayerProgress>(text, &report);
    if (report.unreadable) {
        _prefs->SetString(UnreadableKey, text);
        engine::Debug::LogWarning(
            "The saved progress is not a readable record; it is kept under \"{}\" and a new "
            "progress starts",
            UnreadableKey);
        return nullptr;
    }
    for (const auto& problem : report.problems)
        engine::Debug::LogWarning("The saved progress was repaired: {}; a new progress's value is used",
                                  problem);
    return progress;
}

void SaveLoad::SaveProgress() {
    if (!_prefs || !_persistentProgress || !_persistentProgress->Progress()) return;
    _prefs->SetString(ProgressKey, DataExtensions::ToJson(*_persistentProgress->Progress()));
}

}  // namespace Data
