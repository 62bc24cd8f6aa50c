#pragma once

#include <memory>

#include "game/flow/data/PlayerProgress.h"

namespace Infrastructure::Services {

// Holds the live progress that every part of the game reads and changes in place.
class PersistentProgress {
public:
    Data::PlayerProgress* Progress() const { return _progress.get(); }
    void SetProgress(std::unique_ptr<Data::PlayerProgress> progress) {
        _progress = std::move(progress);
    }

private:
    std::unique_ptr<Data::PlayerProgress> _progress;
};

}  // namespace Infrastructure::Services
