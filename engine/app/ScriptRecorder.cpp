/*
 * Writes a session to a file as script lines, in the order of the calls, so input must be reported
 * before the frame it belongs to. Lines go through Write, which skips them once the stream has
 * failed. Frame and Quit flush and then look for errors, and the first failure found is kept.
 */
#include "engine/app/ScriptRecorder.h"

#include "engine/core/Debug.h"

namespace engine::app {

ScriptRecorder::ScriptRecorder(std::filesystem::path file, std::uint64_t seed)
    : _file(std::move(file)) {
    std::error_code ec;
    // The error code is not read here: if the folder could not be made, opening the file fails
    // below and sets _failure.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    _out.open(_file, std::ios::trunc);
    if (!_out) {
        _failure = "the recording " + _file.string() + " cannot be created";
        return;
    }
    _out << "# A recorded session. Replay it with the same seed:\n"
         << "#   runner --headless --seed " << seed << " --script " << _file.filename().string()
         << "\n";
}

ScriptRecorder::~ScriptRecorder() {
    if (!_out.is_open()) return;
    _out.flush();
    if (_out) Debug::Log("Recorded {} frames to {}", _frames, _file.string());
}

void ScriptRecorder::Check() {
    // The stream buffers its output, so a full disk may show only after a flush; callers flush
    // first.
    if (_failure.empty() && !_out)
        _failure = "writing the recording " + _file.string() + " failed (is the disk full?)";
}

void ScriptRecorder::Write(const ScriptCommand& command) {
    if (!_out) return;
    _out << InputScript::Format(command) << '\n';
}

void ScriptRecorder::Frame(float deltaTime) {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Frame;
    c.number = deltaTime;
    Write(c);
    // A session that crashes or is killed keeps what it recorded so far.
    if (++_frames % 60 == 0) {
        _out.flush();
        Check();
    }
}

void ScriptRecorder::Pointer(PointerPhase phase, float x, float y) {
    ScriptCommand c;
    c.kind = phase == PointerPhase::Down   ? ScriptCommand::Kind::PointerDown
             : phase == PointerPhase::Move ? ScriptCommand::Kind::PointerMove
                                           : ScriptCommand::Kind::PointerUp;
    c.number = x;
    c.second = y;
    Write(c);
}

void ScriptRecorder::Key(const std::string& name) {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Key;
    c.path = name;
    Write(c);
}

void ScriptRecorder::Quit() {
    ScriptCommand c;
    c.kind = ScriptCommand::Kind::Quit;
    Write(c);
    _out.flush();
    Check();
}

}  // namespace engine::app
