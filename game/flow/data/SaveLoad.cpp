#include "game/flow/data/SaveLoad.h"

#include "engine/core/Debug.h"
#include "game/flow/data/DataExtensions.h"

namespace Data {

SaveLoad::SaveLoad(Infrastructure::Services::PersistentProgress* persistentProgress,
                   engine::PrefsStore* prefs)
    : _persistentProgress(persistentProgress), _prefs(prefs) {}

std::unique_ptr<PlayerProgress> SaveLoad::LoadProgress() {
    if (!_prefs) return nullptr;
    const std::optional<engine::PrefsStore::AnyValue> stored = _prefs->GetAny(ProgressKey);
    if (!stored) return nullptr;
    if (stored->type == "text") {
        if (stored->text.empty()) return nullptr;
        ReadReport report;
        auto progress = DataExtensions::ToDeserialized<PlayerProgress>(stored->text, &report);
        if (!report.unreadable) {
            for (const auto& problem : report.problems)
                engine::Debug::LogWarning(
                    "The saved progress was repaired: {}; a new progress's value is used", problem);
            return progress;
        }
        KeepAside(stored->text, "it is not a readable record");
    } else {
        // Stored by something else than this game (another version, a tool): never taken as
        // "no progress" and written over without a copy.
        KeepAside(stored->text, "it is stored as " + stored->type + ", not as a text");
    }
    return nullptr;
}

std::string SaveLoad::FreeUnreadableKey(const std::string& text) const {
    // An older unusable record already kept aside is not written over.
    std::string key = UnreadableKey;
    for (int n = 2; _prefs->HasKey(key) && _prefs->GetString(key) != text; ++n)
        key = std::string(UnreadableKey) + "-" + std::to_string(n);
    return key;
}

void SaveLoad::KeepAside(const std::string& text, const std::string& why) {
    const std::string key = FreeUnreadableKey(text);
    // The store writes in order, so a copy that has to wait for a later frame still lands
    // before any save over "Progress".
    if (_prefs->SetString(key, text)) {
        engine::Debug::LogWarning(
            "The saved progress cannot be used ({}); it is kept under \"{}\" and a new progress "
            "starts",
            why, key);
    } else {
        engine::Debug::LogWarning(
            "The saved progress cannot be used ({}); its copy under \"{}\" is not written yet, "
            "so the stored record is not replaced before it is; a new progress starts",
            why, key);
    }
}

void SaveLoad::SaveProgress() {
    if (!_prefs || !_persistentProgress || !_persistentProgress->Progress()) return;
    _prefs->SetString(ProgressKey, DataExtensions::ToJson(*_persistentProgress->Progress()));
}

}  // namespace Data
