// The names by which the scene data and scenarios spell an enumeration's values. Declared once,
// beside the enumeration, in the order of its values from 0:
//
//     enum class DrawLayer : std::uint8_t { Ground, Puddles, World, Effects, Popups };
//     template <>
//     struct EnumNames<DrawLayer> {
//         static constexpr const char* kNames[] = {"ground", "puddles", "world", "effects", "popups"};
//     };
//
// A field of such a type is then read from one of these names, and any other name is refused
// with the list of the valid ones.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

namespace ember {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kNames;
};

// The value named `name` into `out`; false (and `out` unchanged) for any other name.
template <NamedEnum E>
bool ParseEnumName(std::string_view name, E& out) {
    const auto& names = EnumNames<E>::kNames;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

// The name of `value`; "?" for a value outside the table (a cast from a stray number).
template <NamedEnum E>
const char* EnumName(E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < std::size(EnumNames<E>::kNames) ? EnumNames<E>::kNames[i] : "?";
}

// "\"ground\", \"puddles\", \"world\", \"effects\" or \"popups\"": for messages.
template <NamedEnum E>
std::string EnumNameList() {
    const auto& names = EnumNames<E>::kNames;
    std::string out;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (i > 0) out += i + 1 == std::size(names) ? " or " : ", ";
        out += std::string("\"") + names[i] + "\"";
    }
    return out;
}

}  // namespace ember
