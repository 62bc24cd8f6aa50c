#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace engine {

// Answers "could the game reach the internet right now?" cheaply enough to ask every frame.
class Network {
public:
    using Probe = std::function<bool()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Reads the machine's interfaces on the steady clock.
    Network();
    // For tests and tools that need to stand in for the interfaces or the clock; an empty
    // function means the real one.
    Network(Probe probe, Clock clock);

    bool IsReachable() const;

    // A set override is the answer, whatever the interfaces say (offline mode, tests).
    void SetOverride(std::optional<bool> reachable);
    std::optional<bool> Override() const;

    // True when an interface that is up and running, not loopback, has an IPv4 address or an
    // IPv6 address other than link-local.
    static bool ReadInterfaces();

    static constexpr std::chrono::milliseconds CacheLifetime{1000};

private:
    Probe _probe;
    Clock _clock;
    mutable std::mutex _mutex;
    std::optional<bool> _override;
    mutable std::optional<std::chrono::steady_clock::time_point> _readAt;
    mutable bool _lastReading = false;
};

}  // namespace engine
