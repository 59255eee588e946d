// Where a line of text stands against the point or the rectangle it is given: a label's "align".
#pragma once

#include "platform/public/data/enum_names.h"

namespace ember {

enum class TextAlign { Left, Centre, Right };

template <>
struct EnumNames<TextAlign> {
    static constexpr const char* kNames[] = {"left", "center", "right"};
};

}  // namespace ember
