// Numbers to and from text in the C locale's form, whatever the process
// locale is, and exact: a written float reads back as the same float, and a
// read number is the nearest double. Standard libraries that lack the
// floating-point <charconv> (the browser toolchain's libc++ 13) get the same
// results through the C library, whose conversions are exact there too.
#pragma once

#include <string>
#include <string_view>

class NumberText {
 public:
  /// The whole of `text` as a double: an optional minus, digits with an
  /// optional fraction, and an optional exponent. False when it is not such a
  /// number or lies beyond a double's range.
  static bool Read(std::string_view text, double& out);
  /// The shortest text that reads back as `value`, fixed or with an exponent,
  /// whichever is shorter ("100", "0.1", "1e-05", "-0", "inf", "nan").
  static std::string Write(float value);

  // The C library's versions of both, used where the standard library has no
  // floating-point <charconv>; public so that tests can hold them to it.
  static bool ReadWithCLibrary(std::string_view text, double& out);
  static std::string WriteWithCLibrary(float value);
};
