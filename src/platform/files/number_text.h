// Numbers in the files the game writes and reads back (the stored settings, run records) and on
// its command line. A float is written with the fewest digits that read back as that very
// float, the largest and the smallest (denormals) and -0 alike; a number is read from the whole
// text or not at all: an optional '-', digits, a fraction, an exponent. No '+', no blank, no
// hexadecimal, no infinity nor NaN.
#pragma once

#include <string>
#include <string_view>

namespace ember {

// "0.1", "264.52", "3.4028235e+38", "1e-45", "-0.0": reads back as `v` bit for bit (finite `v`).
std::string ExactReal(float v);

// False for anything but a finite number that the type holds (1e39 is no float; 1e-50 rounds
// to no float but 0, and is refused too).
bool ReadReal(std::string_view text, float& out);
bool ReadReal(std::string_view text, double& out);
// A whole number from `lo` to `hi`.
bool ReadWhole(std::string_view text, long long lo, long long hi, long long& out);

// A number read as a double (JSON's numbers) as the float it rounds to: false when it rounds to
// no finite float. Written floats read back so: 3.4028235e+38, above the largest float as a
// double, is the largest float.
bool RoundToFloat(double v, float& out);

}  // namespace ember
