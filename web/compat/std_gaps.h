// What the browser toolchain's C++ library (Emscripten 3.1.6, libc++ of LLVM 14) still lacks of
// C++20 while g++ 12's has it, filled in with the standard's contract. The browser build
// includes this header ahead of every source (browser_prelude.cmake); the native build never
// sees it, and each piece steps aside once the library has its own.
//
// - std::from_chars for reals (song files, stored settings and run records read them): no
//   leading spaces or '+', no hexadecimal ("0x1p3" reads as its "0"), the longest number that
//   fits, errc::invalid_argument when none does, errc::result_out_of_range when it is too large
//   or so small that it rounds to 0 (a denormal reads).
// - std::bit_cast (draw order keys), which the compiler already provides as a builtin.
#pragma once

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace ember::compat {

template <class Real, Real (*Parse)(const char*, char**)>
std::from_chars_result RealFromChars(const char* first, const char* last, Real& value) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, std::errc::invalid_argument};
    const char* digits = first + (*first == '-');
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = *first == '-' ? -Real(0) : Real(0);
        return {digits + 1, std::errc()};
    }
    const std::string text(first, last);  // strtod reads up to a terminator, which a view lacks
    char* end = nullptr;
    errno = 0;
    const Real parsed = Parse(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace ember::compat

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
#endif

#if !defined(__cpp_lib_to_chars)
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return ember::compat::RealFromChars<float, std::strtof>(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return ember::compat::RealFromChars<double, std::strtod>(first, last, value);
}
#endif

}  // namespace std
