#pragma once

#include <memory>
#include <string>

#include "engine/data/PrefsStore.h"
#include "engine/di/Container.h"
#include "game/flow/data/PersistentProgress.h"

namespace Data {

// Reads and writes the player's progress under one key of the preferences store.
class SaveLoad {
public:
    static constexpr const char* ProgressKey = "Progress";
    // Where a stored value that cannot be used at all is kept, so it is never lost (numbered
    // "Progress.unreadable-2" and on when an older one is already kept there).
    static constexpr const char* UnreadableKey = "Progress.unreadable";

    using Inject =
        engine::di::Inject<Infrastructure::Services::PersistentProgress, engine::PrefsStore>;
    SaveLoad(Infrastructure::Services::PersistentProgress* persistentProgress,
             engine::PrefsStore* prefs);

    // The stored progress, or null when there is none (or it could not be read).
    std::unique_ptr<PlayerProgress> LoadProgress();
    void SaveProgress();

private:
    void KeepAside(const std::string& text, const std::string& why);
    std::string FreeUnreadableKey(const std::string& text) const;

    Infrastructure::Services::PersistentProgress* const _persistentProgress;
    engine::PrefsStore* const _prefs;
};

}  // namespace Data
