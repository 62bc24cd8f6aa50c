#include "engine/core/Debug.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/LogCapture.h"

namespace engine::Debug {

namespace {

constexpr const char* LinePattern = "[%^%l%$] %v";

// Sits in front of every real sink so the masker sees each line exactly once and no sink
// (terminal or capture) can receive the unmasked text, even for lines logged straight
// through spdlog by a library.
class MaskingSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit MaskingSink(std::vector<spdlog::sink_ptr> targets) : _targets(std::move(targets)) {}

    void SetMasker(std::function<std::string(std::string_view)> masker) {
        std::lock_guard lock(mutex_);
        _masker = std::move(masker);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!_masker) {
            Forward(msg);
            return;
        }
        const std::string masked =
            _masker(std::string_view(msg.payload.data(), msg.payload.size()));
        spdlog::details::log_msg copy(msg);
        copy.payload = spdlog::string_view_t(masked.data(), masked.size());
        Forward(copy);
    }

    void flush_() override {
        for (const auto& target : _targets) target->flush();
    }

    // The pattern belongs to the targets: this sink never prints anything itself.
    void set_pattern_(const std::string& pattern) override {
        for (const auto& target : _targets) target->set_pattern(pattern);
    }

    void set_formatter_(std::unique_ptr<spdlog::formatter> formatter) override {
        for (const auto& target : _targets) target->set_formatter(formatter->clone());
    }

private:
    void Forward(const spdlog::details::log_msg& msg) {
        for (const auto& target : _targets) {
            if (target->should_log(msg.level)) target->log(msg);
        }
    }

    std::vector<spdlog::sink_ptr> _targets;
    std::function<std::string(std::string_view)> _masker;
};

struct GameLog {
    std::shared_ptr<spdlog::sinks::sink> Terminal;
    std::shared_ptr<MaskingSink> Masking;
    std::shared_ptr<spdlog::logger> Logger;
};

GameLog MakeGameLog() {
    GameLog log;
    log.Terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    log.Terminal->set_pattern(LinePattern);
    log.Terminal->set_level(spdlog::level::info);
    log.Masking = std::make_shared<MaskingSink>(
        std::vector<spdlog::sink_ptr>{log.Terminal, LogCapture::DispatchSink()});
    log.Logger = std::make_shared<spdlog::logger>("game", log.Masking);
    log.Logger->set_level(spdlog::level::info);
    log.Logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(log.Logger);
    return log;
}

// The log is the one process-wide singleton of this module; it keeps its own handle so a
// later set_default_logger elsewhere cannot detach captures or the masker.
GameLog& Instance() {
    static GameLog log = MakeGameLog();
    return log;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Log:
            break;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    // The source_loc overload takes the text as it is: braces in a message are not a format.
    Instance().Logger->log(spdlog::source_loc{}, ToSpdlog(level),
                           spdlog::string_view_t(text.data(), text.size()));
}

void SetQuiet(bool quiet) {
    Instance().Terminal->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
}

void SetMasker(std::function<std::string(std::string_view)> masker) {
    Instance().Masking->SetMasker(std::move(masker));
}

}  // namespace engine::Debug
