#pragma once

#include <optional>
#include <string>

namespace engine::app {

enum class PointerPhase { Down, Move, Up };

// What an input script acts on: the running game's widgets and pointer. The app provides
// it over the UI system (in a window or headless alike).
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Each returns false when the widget cannot be found or does not take the action.
    virtual bool PressWidget(const std::string& path) = 0;
    virtual bool ReleaseWidget(const std::string& path) = 0;
    virtual bool ClickWidget(const std::string& path) = 0;
    // The level's size slider: its value, and the pointer on its handle at a value.
    virtual std::optional<float> SliderValue() = 0;
    virtual bool SliderPointer(PointerPhase phase, float value) = 0;
    // A raw pointer at a fraction of the screen (0..1 from the top left).
    virtual void Pointer(PointerPhase phase, float x, float y) = 0;
    virtual void Key(const std::string& name) = 0;
    virtual bool Screenshot(const std::string& file) = 0;
    virtual std::optional<std::string> ReadText(const std::string& path) = 0;
    // The game's own player takes the slider until the current level is decided; false
    // when the game offers none. Active while it plays.
    virtual bool StartAutoplay() { return false; }
    virtual bool AutoplayActive() { return false; }
};

}  // namespace engine::app
