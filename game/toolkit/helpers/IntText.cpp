/*
 * Parses a whole text as an int: it trims the ends, takes the sign by hand, then reads the digits
 * into a wider type and checks the range.
 */
#include "game/toolkit/helpers/IntText.h"

#include <charconv>
#include <limits>

namespace Orlix::OrlixToolKit::Runtime {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::optional<int> IntText::TryParse(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take a minus of its own, so without this test "--5" would come out as 5.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The digits must reach the end: "12a" stops at the a and gives nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    // The sign is already applied here, so 2147483648 fails while -2147483648 passes.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace Orlix::OrlixToolKit::Runtime
