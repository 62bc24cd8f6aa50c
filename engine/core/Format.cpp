#include "engine/core/Format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr int DoubleMantissaBits = 53;
// Enough for the integer digits of any double (309), a point and a sign.
constexpr size_t IntegerDigitsRoom = 320;
// C# keeps plain notation up to this many integer digits for a float.
constexpr int FloatPlainDigits = 7;

bool NonFinite(double value, std::string& text) {
    if (std::isnan(value)) {
        text = "NaN";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-Infinity" : "Infinity";
    } else {
        return false;
    }
    return true;
}

// How many decimal places the exact value of `magnitude` has: a binary fraction of k bits
// needs exactly k decimal digits.
int ExactDecimalPlaces(double magnitude) {
    if (magnitude == 0) return 0;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, DoubleMantissaBits));
    const int trailingZeros = std::countr_zero(mantissa);
    return std::max(0, DoubleMantissaBits - exponent - trailingZeros);
}

// Fixed notation with `places` decimals. With at least ExactDecimalPlaces places the text is
// the exact value, no rounding involved.
std::string ToFixedText(double magnitude, int places) {
    std::string text(IntegerDigitsRoom + static_cast<size_t>(places), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::fixed, places);
    text.resize(result.ec == std::errc{} ? static_cast<size_t>(result.ptr - text.data()) : 0);
    return text;
}

// Adds one unit in the last place of a digit string such as "12.99" -> "13.00".
void IncrementLastDigit(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits = std::string(1, '1').append(digits);
}

bool AllZero(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
}

std::string WithSign(bool negative, std::string magnitude) {
    if (negative && !AllZero(magnitude)) magnitude = std::string(1, '-').append(magnitude);
    return magnitude;
}

}  // namespace

std::string FormatWhole(double value) {
    return FormatFixed(value, 0);
}

std::string FormatFixed(double value, int decimals) {
    std::string text;
    if (NonFinite(value, text)) return text;
    decimals = std::max(decimals, 0);
    const double magnitude = std::fabs(value);
    const int exactPlaces = ExactDecimalPlaces(magnitude);
    if (decimals >= exactPlaces)
        return WithSign(std::signbit(value), ToFixedText(magnitude, decimals));

    // The exact expansion is cut after `decimals` places; the first dropped digit decides,
    // since a 5 there means the rest is at least half a unit.
    text = ToFixedText(magnitude, exactPlaces);
    const size_t point = text.find('.');
    const size_t keep = decimals == 0 ? point : point + 1 + static_cast<size_t>(decimals);
    const char firstDropped = text[decimals == 0 ? point + 1 : keep];
    text.resize(keep);
    if (firstDropped >= '5') IncrementLastDigit(text);
    return WithSign(std::signbit(value), std::move(text));
}

std::string FormatShortest(float value) {
    std::string text;
    if (NonFinite(value, text)) return text;
    if (value == 0) return "0";

    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value),
                                      std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    const int digitCount = static_cast<int>(digits.size());
    if (exponent < -4 || exponent >= std::max(digitCount, FloatPlainDigits)) {
        text = digits.substr(0, 1);
        if (digitCount > 1) text.append(1, '.').append(digits, 1, std::string::npos);
        const int absExponent = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (absExponent < 10) text += '0';
        text += std::to_string(absExponent);
    } else if (exponent < 0) {
        text = "0.";
        text.append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    } else {
        const auto integerDigits = static_cast<size_t>(exponent + 1);
        if (digits.size() <= integerDigits) {
            text = digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text = digits.substr(0, integerDigits);
            text.append(1, '.').append(digits, integerDigits, std::string::npos);
        }
    }
    return value < 0 ? std::string(1, '-').append(text) : text;
}

std::string FormatInt(long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace engine
