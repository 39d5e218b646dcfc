// Writing text as a JSON string: quotes, backslashes and control characters
// escaped, every other byte (UTF-8 included) kept as it is. For messages
// about text read from a file there is a plain-ASCII form too.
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

/// Appends `text` quoted for a message: as AppendJsonString, with every byte
/// from 0x7F up written as \xHH, so that no stray byte of a damaged file
/// reaches the terminal and nothing cuts the message short.
inline void AppendQuotedForMessage(std::string& out, std::string_view text) {
  std::string json;
  AppendJsonString(json, text);
  for (unsigned char c : json) {
    if (c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
    out += escaped;
  }
}
