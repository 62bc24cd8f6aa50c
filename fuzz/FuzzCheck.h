#pragma once

#include <cstdio>
#include <cstdlib>

// A property of a fuzz target that must hold for every input: a broken one aborts, which
// libFuzzer reports as a finding with the input, and the corpus driver as a failed test.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)
