/*
 * Reports a broken condition on stderr, then ends the process.
 */
#include "platform/public/engine/assertion.h"

#include <cstdio>
#include <cstdlib>

namespace ember {

void AssertionFailed(const char* file, int line, const char* condition, const std::string& message) {
    std::fprintf(stderr, "%s:%d: programming error: %s (%s does not hold)\n", file, line, message.c_str(),
                 condition);
    // Runs no destructors or atexit handlers.
    std::abort();
}

}  // namespace ember
