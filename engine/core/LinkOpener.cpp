#include "engine/core/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {

namespace {

constexpr size_t MaxSchemeInLog = 32;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return Lower(a) == Lower(b); });
}

bool IsSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

bool IsControlOrSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// The scheme as it may safely appear in the log: scheme characters only, bounded, with any
// leading blanks skipped so "  javascript:" still names what was refused.
std::string SchemeForLog(std::string_view url) {
    size_t start = 0;
    while (start < url.size() && IsControlOrSpace(url[start])) ++start;
    size_t end = start;
    while (end < url.size() && IsSchemeChar(url[end])) ++end;
    if (end == start || end >= url.size() || url[end] != ':') return "(none)";
    if (end - start > MaxSchemeInLog) return "(too long)";
    std::string scheme(url.substr(start, end - start));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), Lower);
    return scheme;
}

// The host of an authority "user@host:port": what is left after the user part and the port.
std::string_view HostOf(std::string_view authority) {
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{}
                                               : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

LinkOpener::LinkOpener(std::string launcher) : _launcher(std::move(launcher)) {}

bool LinkOpener::IsOpenable(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), IsControlOrSpace)) return false;
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    std::string_view rest = url.substr(schemeLength);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    return !HostOf(authority).empty();
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Debug::LogWarning(
            "LinkOpener: refused to open a link with scheme '{}': only http and https links "
            "with a host and without spaces or control characters open",
            SchemeForLog(url));
        return false;
    }
    if (_handler) return _handler(url);
    return Launch(url);
}

void LinkOpener::SetHandler(Handler handler) {
    _handler = std::move(handler);
}

bool LinkOpener::Launch(const std::string& url) const {
    // An argv array and no shell: the link reaches the launcher as one argument, whatever
    // characters it holds.
    std::string program = _launcher;
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Debug::LogWarning("LinkOpener: could not start '{}' to open a link: {}", _launcher,
                          std::strerror(error));
        return false;
    }
    // The browser may outlive the game's interest in it; a detached waiter reaps the
    // launcher without blocking the frame or touching the process's SIGCHLD handling.
    try {
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Out of threads: the link is on its way all the same; one zombie is the lesser harm.
        int status = 0;
        waitpid(child, &status, WNOHANG);
    }
    return true;
}

}  // namespace engine
