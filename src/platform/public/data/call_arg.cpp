/*
 * Answers what a CallArg holds and hands the value out. Callers check with Fits when a call is
 * wired, then read with the As method for the expected type; on a mismatch these return 0, false,
 * an empty text or a default event instead of throwing. ArgTypeName words the types for error
 * messages.
 */
#include "platform/public/data/call_arg.h"

namespace ember {

const char* ArgTypeName(ArgType t) {
    switch (t) {
        case ArgType::None: return "no argument";
        case ArgType::Float: return "a number";
        case ArgType::Int: return "a whole number";
        case ArgType::Bool: return "true or false";
        case ArgType::Text: return "a text";
        case ArgType::Pointer: return "a pointer event";
    }
    return "?";
}

// Type() is the variant's index cast to ArgType, so the order of the variant's alternatives must
// match the enum's.
bool CallArg::Fits(ArgType t) const {
    if (Type() == t) return true;
    return t == ArgType::Float && Type() == ArgType::Int;
}

float CallArg::AsFloat() const {
    if (auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&value_)) return *f;
    return 0;
}

int CallArg::AsInt() const {
    // A Float is not truncated: 2.5 gives 0 here, just as Fits refuses a Float for an Int method.
    if (auto* i = std::get_if<int>(&value_)) return *i;
    return 0;
}

bool CallArg::AsBool() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    return false;
}

const std::string& CallArg::AsText() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string empty;
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    return empty;
}

const PointerEvent& CallArg::AsPointer() const {
    static const PointerEvent none;
    if (auto* p = std::get_if<PointerEvent>(&value_)) return *p;
    return none;
}

}  // namespace ember
