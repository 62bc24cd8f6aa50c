/*
 * Holds the analytics flags and three parallel lists in which one index stands for one platform
 * and its two keys. AddPlatform comes first, then IndexOf supplies the index for the two key
 * updates.
 */
#pragma once

#include <string>
#include <vector>

#include "game/toolkit/sdk/AnalyticsPlatform.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The analytics service's settings object: flags and one game/secret key pair per platform.
struct AnalyticsSdkSettings {
    bool UseManualSessionHandling = true;
    bool UsePlayerSettingsBuildNumber = false;
    std::vector<AnalyticsPlatform> Platforms;
    std::vector<std::string> GameKeys;
    std::vector<std::string> SecretKeys;

    // Adds empty keys along with the platform so that the three lists stay equally long.
    void AddPlatform(AnalyticsPlatform platform) {
        Platforms.push_back(platform);
        GameKeys.emplace_back();
        SecretKeys.emplace_back();
    }
    int IndexOf(AnalyticsPlatform platform) const {
        for (std::size_t i = 0; i < Platforms.size(); ++i)
            if (Platforms[i] == platform) return static_cast<int>(i);
        // The update methods ignore -1, so a key for a platform that was not added is dropped
        // silently.
        return -1;
    }
    void UpdateGameKey(int index, const std::string& key) {
        if (index >= 0 && static_cast<std::size_t>(index) < GameKeys.size())
            GameKeys[static_cast<std::size_t>(index)] = key;
    }
    void UpdateSecretKey(int index, const std::string& key) {
        if (index >= 0 && static_cast<std::size_t>(index) < SecretKeys.size())
            SecretKeys[static_cast<std::size_t>(index)] = key;
    }
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
