/*
 * Pairs a log line's severity with its text, comparable by value.
 */
#pragma once

#include <string>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;

    bool operator==(const LogLine&) const = default;
};

}  // namespace engine
