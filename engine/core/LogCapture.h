#pragma once

#include <spdlog/sinks/sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogLevel.h"

namespace engine {

// Records every line of the game log written while it is alive, in order. Captures nest:
// each one sees the lines written during its own lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Not locked: read it once the logging threads are done.
    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(LogLevel level, std::string_view substring) const;
    int Count(LogLevel level, std::string_view substring) const;
    void Clear();

    // The sink through which the game log feeds every live capture; the log attaches it once.
    static std::shared_ptr<spdlog::sinks::sink> DispatchSink();

private:
    friend class CaptureDispatchSink;
    void Record(LogLevel level, std::string text);

    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
};

}  // namespace engine
