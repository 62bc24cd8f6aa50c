#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/InputScript.h"
#include "engine/app/ScriptHost.h"

namespace engine::app {

// Writes what the player did as an input script: every frame with the frame time it ran
// at, and the pointer and key input given before it. Replayed headless with the same seed
// and assets, it reproduces the session.
class ScriptRecorder {
public:
    ScriptRecorder(std::filesystem::path file, std::uint64_t seed);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    bool IsOpen() const { return _out.is_open() && _out.good(); }
    // Set once a write of the recording failed (a full or read-only disk): why, in one line.
    const std::string& failure() const { return _failure; }
    const std::filesystem::path& file() const { return _file; }

    // Any command, written as it is (widget presses and clicks).
    void Write(const ScriptCommand& command);
    void Frame(float deltaTime);
    void Pointer(PointerPhase phase, float x, float y);  // fractions from the top left
    void Key(const std::string& name);
    void Quit();

private:
    void Check();

    std::filesystem::path _file;
    std::ofstream _out;
    long long _frames = 0;
    std::string _failure;
};

}  // namespace engine::app
