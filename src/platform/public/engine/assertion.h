// Programming errors: a condition that only wrong code can break (a component type used
// without its registration, two component types of one name). In a Debug build a broken one
// stops the program at once with the file, the line and what went wrong, so that the mistake is
// met where it was made; in a Release build it costs nothing, and the code after it takes its
// safe way out. Problems of the scene data are not programming errors: the loader reports them
// with file, line and field.
//
//     EMBER_ASSERT(TypeOf<T>::info, std::string(T::kTypeName) + " is not registered");
//     if (!TypeOf<T>::info) return nullptr;  // the safe way out
#pragma once

#include <string>

namespace ember {

[[noreturn]] void AssertionFailed(const char* file, int line, const char* condition,
                                  const std::string& message);

}  // namespace ember

#ifdef NDEBUG
// Neither the condition nor the message is evaluated.
#define EMBER_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define EMBER_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::ember::AssertionFailed(__FILE__, __LINE__, #condition, (message)))
#endif
