#pragma once

#include <string>

#include "engine/core/Component.h"

// The screen shown while a level loads: a bar and a caption with the percentage.
class LoadingScreen : public engine::Component {
public:
    void SetProgress(float progress, const std::string& text);
    float ShownProgress() const { return _shownProgress; }
    const std::string& ShownText() const { return _shownText; }

private:
    float _shownProgress = 0.0f;
    std::string _shownText;
};
