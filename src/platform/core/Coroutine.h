// The coroutine types sequences are built on, as `coro::coroutine_handle`
// and `coro::suspend_always`. Standard libraries that predate <coroutine>
// (the browser toolchain's libc++ 13) still carry them under
// <experimental/coroutine>, with the same meaning.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace coro
#endif
