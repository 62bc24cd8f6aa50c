/*
 * Passes each script action on to a UIScriptHost and writes the ones that act on the game to a
 * ScriptRecorder. Widget actions and slider positions are recorded only once the inner host has
 * accepted them, raw pointer and key input without such a test. Value and text queries,
 * screenshots and autoplay go straight through and leave no line of their own. The host and the
 * recorder are held by reference and must outlive this object.
 */
#pragma once

#include "engine/app/ScriptRecorder.h"
#include "engine/app/UIScriptHost.h"

namespace engine::app {

// Records what a script does to the game, in the form a recording replays: widget actions
// as they are, slider drags as the finger's raw positions.
class RecordingScriptHost : public ScriptHost {
public:
    RecordingScriptHost(UIScriptHost& inner, ScriptRecorder& recorder)
        : _inner(inner), _recorder(recorder) {}

    bool PressWidget(const std::string& path) override { return Widget(ScriptCommand::Kind::Press, path); }
    bool ReleaseWidget(const std::string& path) override { return Widget(ScriptCommand::Kind::Release, path); }
    bool ClickWidget(const std::string& path) override { return Widget(ScriptCommand::Kind::Click, path); }
    std::optional<float> SliderValue() override { return _inner.SliderValue(); }
    bool SliderPointer(PointerPhase phase, float value) override {
        // Read before the event goes out, so the recorded point comes from the same slider state
        // that SliderPointer works from.
        auto at = _inner.SliderPointFraction(phase, value);
        bool done = _inner.SliderPointer(phase, value);
        // A hidden slider still has a point but refuses the pointer, so both results have to
        // agree.
        if (done && at) _recorder.Pointer(phase, at->x, at->y);
        return done;
    }
    void Pointer(PointerPhase phase, float x, float y) override {
        _recorder.Pointer(phase, x, y);
        _inner.Pointer(phase, x, y);
    }
    void Key(const std::string& name) override {
        _recorder.Key(name);
        _inner.Key(name);
    }
    bool Screenshot(const std::string& file) override { return _inner.Screenshot(file); }
    std::optional<std::string> ReadText(const std::string& path) override { return _inner.ReadText(path); }
    bool StartAutoplay() override { return _inner.StartAutoplay(); }
    bool AutoplayActive() override { return _inner.AutoplayActive(); }

private:
    bool Widget(ScriptCommand::Kind kind, const std::string& path) {
        // Kinds other than Press and Release end up as a click, so pass only the three widget
        // kinds.
        bool done = kind == ScriptCommand::Kind::Press     ? _inner.PressWidget(path)
                    : kind == ScriptCommand::Kind::Release ? _inner.ReleaseWidget(path)
                                                           : _inner.ClickWidget(path);
        if (done) {
            ScriptCommand c;
            c.kind = kind;
            c.path = path;
            _recorder.Write(c);
        }
        return done;
    }

    UIScriptHost& _inner;
    ScriptRecorder& _recorder;
};

}  // namespace engine::app
