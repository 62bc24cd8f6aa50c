#pragma once

namespace engine {

// Clocks of the frame loop. Game time is scaled by timeScale; unscaled time is not.
struct Time {
    static constexpr float FixedDeltaTime = 0.02f;
    // Longest frame the simulation accepts: a long stall must not turn into a burst of
    // hundreds of physics steps.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
