/*
 * Points standard error at /dev/null from construction to destruction, keeping a duplicate to
 * restore it.
 */
#include "engine/core/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    _saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Redirects only when the saved copy can undo it.
    if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
}

QuietStderr::~QuietStderr() {
    std::fflush(stderr);
    if (_saved >= 0) {
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }
}

}  // namespace engine
