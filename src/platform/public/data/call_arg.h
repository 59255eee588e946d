// The one argument that a method called by name can take: from a button binding, a delayed
// call, a scenario's `call`, or the pointer event of a touch area.
#pragma once

#include <string>
#include <variant>

#include "platform/public/engine/math.h"

namespace ember {

// A pointer (finger or mouse) event, in screen pixels from the bottom-left corner, y up.
struct PointerEvent {
    Vec2 position;
    int pointerId = 0;
};

enum class ArgType { None, Float, Int, Bool, Text, Pointer };

const char* ArgTypeName(ArgType t);

class CallArg {
public:
    CallArg() = default;
    CallArg(float v) : value_(v) {}
    CallArg(int v) : value_(v) {}
    CallArg(bool v) : value_(v) {}
    CallArg(std::string v) : value_(std::move(v)) {}
    CallArg(const PointerEvent& v) : value_(v) {}

    ArgType Type() const { return static_cast<ArgType>(value_.index()); }
    // Whether this argument can be passed to a method taking `t` (whole numbers pass as reals).
    bool Fits(ArgType t) const;

    float AsFloat() const;
    int AsInt() const;
    bool AsBool() const;
    const std::string& AsText() const;
    const PointerEvent& AsPointer() const;

private:
    std::variant<std::monostate, float, int, bool, std::string, PointerEvent> value_;
};

}  // namespace ember
