#pragma once

#include <string>

// Number text as the game shows it, matching the C# formats its screens were designed with,
// and independent of the process locale.
namespace engine {

// "{0:0}": the nearest whole number, halves away from zero; never "-0".
std::string FormatWhole(double value);

// "0.0", "0.00", ...: the exact decimal value of the binary number rounded half away from
// zero to `decimals` places (so 2.675f, really 2.67499995..., gives "2.67"); never "-0.0".
std::string FormatFixed(double value, int decimals);

// A float's shortest round-trip text the way C# prints it: fixed notation, switching to
// "1E-07" / "1E+10" style when the exponent is below -4 or reaches the digit count (at least
// 7, a float's precision).
std::string FormatShortest(float value);

std::string FormatInt(long long value);

}  // namespace engine
