#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/LogLevel.h"

// The game log. Every line goes through spdlog's default logger, which this module installs
// on first use with a short "[level] message" pattern on stderr.
namespace engine::Debug {

// Writes one line as it is (no formatting); the functions below all end here.
void Write(LogLevel level, std::string_view text);

inline void Log(std::string_view text) {
    Write(LogLevel::Log, text);
}
inline void LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

template <class... A>
void Log(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Log, fmt::format(format, std::forward<A>(args)...));
}

template <class... A>
void LogWarning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
}

template <class... A>
void LogError(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
}

// Quiet keeps Log-level lines off stderr (warnings and errors still print); captures and
// any other sink still receive them.
void SetQuiet(bool quiet);

// Rewrites every line before any sink sees it, so a secret that slipped into a message never
// reaches the terminal or a capture. An empty function turns masking off. The masker runs
// under the log's lock: it must not log itself.
void SetMasker(std::function<std::string(std::string_view)> masker);

}  // namespace engine::Debug
