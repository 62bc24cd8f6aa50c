#pragma once

namespace engine {

// The value of one hexadecimal digit of either case, or -1 for any other character (a sign,
// a space, an "x"): the readers of colours and of "\u" escapes take exactly their digits.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace engine
