/*
 * Judges whether the machine looks connected by scanning its network interfaces, and reuses the
 * answer for CacheLifetime. IsReachable returns the override if one is set, otherwise the last
 * reading, renewed through the probe once it is too old. One mutex guards both and stays held
 * while the clock and probe run, so neither may call back into the same Network.
 */
#include "engine/core/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <memory>
#include <utility>

namespace engine {

namespace {

bool IsLinkLocal(const in6_addr& address) {
    // Matches fe80::/10, where only the top two bits of the second byte count: fe90::1 is
    // link-local, fec0::1 is not.
    return address.s6_addr[0] == 0xfe && (address.s6_addr[1] & 0xc0) == 0x80;
}

bool HasRoutableAddress(const ifaddrs& entry) {
    if (entry.ifa_addr == nullptr) return false;
    const unsigned flags = entry.ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) {
        return false;
    }
    switch (entry.ifa_addr->sa_family) {
        case AF_INET:
            return true;
        case AF_INET6: {
            sockaddr_in6 address{};
            std::memcpy(&address, entry.ifa_addr, sizeof(address));
            return !IsLinkLocal(address.sin6_addr);
        }
        default:
            return false;
    }
}

}  // namespace

Network::Network() : Network(Probe{}, Clock{}) {}

Network::Network(Probe probe, Clock clock)
    : _probe(probe ? std::move(probe) : Probe(&Network::ReadInterfaces)),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

bool Network::IsReachable() const {
    std::lock_guard lock(_mutex);
    if (_override) return *_override;
    const auto now = _clock();
    // A reading taken at 0 ms serves until 999 ms and is renewed at 1000 ms, or if the clock steps
    // back.
    if (!_readAt || now - *_readAt >= CacheLifetime || now < *_readAt) {
        _lastReading = _probe();
        _readAt = now;
    }
    return _lastReading;
}

void Network::SetOverride(std::optional<bool> reachable) {
    std::lock_guard lock(_mutex);
    _override = reachable;
}

std::optional<bool> Network::Override() const {
    std::lock_guard lock(_mutex);
    return _override;
}

bool Network::ReadInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(list, &freeifaddrs);
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (HasRoutableAddress(*entry)) return true;
    }
    return false;
}

}  // namespace engine
