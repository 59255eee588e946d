// The coroutine header of whichever toolchain builds us: the browser toolchain's library still
// keeps coroutines under <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace ember::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace ember::co
#else
#include <experimental/coroutine>
namespace ember::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ember::co
#endif
