/*
 * Copies each message that reaches one shared spdlog sink into the captures attached at that
 * moment. A capture attaches itself when built and detaches when destroyed; in between, sink_it_
 * hands it the level and text of each message. Two locks are at work: the sink's mutex guards the
 * list of captures, and each capture's own mutex guards its lines, taken in that order while
 * logging.
 */
#include "engine/core/LogCapture.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Critical also counts as Error; trace, debug and info all become Log.
LogLevel ToLogLevel(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) return LogLevel::Error;
    if (level == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Log;
}

}  // namespace

// One sink for all captures, so a capture coming or going never edits the logger's sink list
// while another thread is logging through it.
class CaptureDispatchSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    void Attach(LogCapture* capture) {
        std::lock_guard lock(mutex_);
        _captures.push_back(capture);
    }

    void Detach(LogCapture* capture) {
        // base_sink holds this same mutex around sink_it_, so once Detach returns no thread can
        // still be recording into the capture being destroyed.
        std::lock_guard lock(mutex_);
        std::erase(_captures, capture);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (_captures.empty()) return;
        const LogLevel level = ToLogLevel(msg.level);
        // The payload is the bare message, without the time or level a formatter would add.
        const std::string text(msg.payload.data(), msg.payload.size());
        for (LogCapture* capture : _captures) capture->Record(level, text);
    }

    void flush_() override {}

private:
    std::vector<LogCapture*> _captures;  // not owned: each capture detaches in its destructor
};

namespace {

const std::shared_ptr<CaptureDispatchSink>& Dispatcher() {
    static const auto sink = std::make_shared<CaptureDispatchSink>();
    return sink;
}

}  // namespace

std::shared_ptr<spdlog::sinks::sink> LogCapture::DispatchSink() {
    return Dispatcher();
}

LogCapture::LogCapture() {
    Dispatcher()->Attach(this);
}

LogCapture::~LogCapture() {
    Dispatcher()->Detach(this);
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    return Count(level, substring) > 0;
}

int LogCapture::Count(LogLevel level, std::string_view substring) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        return line.Level == level && line.Text.find(substring) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

void LogCapture::Record(LogLevel level, std::string text) {
    std::lock_guard lock(_mutex);
    _lines.push_back(LogLine{level, std::move(text)});
}

}  // namespace engine
