// Writing text as a JSON string: quotes, backslashes and control characters
// escaped, every other byte (UTF-8 included) kept as it is.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

/// Appends `text` to `out` as a quoted JSON string.
inline void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}
