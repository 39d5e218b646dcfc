// The value with the same bits as another of the same size, as std::bit_cast
// gives it, for standard libraries without it (the browser toolchain's
// libc++ 13). Exact on every toolchain: the bytes are copied as they are.
#pragma once

#include <cstring>
#include <type_traits>

template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}
