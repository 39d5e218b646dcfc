// A strict reader for the flat JSON objects the game writes as lines: an
// object whose values are strings or objects of strings. Anything else
// (numbers, trailing text, bad escapes, raw control characters) fails.
#pragma once

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace json_line {
using Strings = std::map<std::string, std::string>;
using Value = std::variant<std::string, Strings>;
using Object = std::map<std::string, Value>;

// Makes one forward pass with the cursor i_: Read uses Members for the outer object and again for
// a nested one, while StringInto and String read the leaves. A failure is passed straight up, with
// no backtracking. Whitespace between tokens is not skipped, so a space after a colon fails. The
// text is held as a view and must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : t_(text) {}

  std::optional<Object> Read() {
    Object out;
    bool ok = Members([&](const std::string& key) {
      // One character decides the kind of value. The inner object accepts strings only, so nesting
      // stops at one level.
      if (Peek() != '{') return StringInto(out, key);
      Strings inner;
      if (!Members([&](const std::string& k) { return StringInto(inner, k); })) return false;
      // A repeated key overwrites the earlier value.
      out[key] = std::move(inner);
      return true;
    });
    // The cursor must stand at the very end, which rejects trailing text, even a newline.
    if (!ok || i_ != t_.size()) return std::nullopt;
    return out;
  }

 private:
  /// Reads {"key": value, ...}, letting `value(key)` read each value.
  template <class ReadValue>
  bool Members(ReadValue value) {
    if (!Expect('{')) return false;
    if (Expect('}')) return true;
    do {
      auto key = String();
      // After a comma another key is required, so {"a":"b",} fails here.
      if (!key || !Expect(':') || !value(*key)) return false;
    } while (Expect(','));
    return Expect('}');
  }
  template <class Map>
  bool StringInto(Map& into, const std::string& key) {
    auto value = String();
    if (value) into[key] = *value;
    return value.has_value();
  }
  // The end of the text reads as a null character, which matches none of the tokens asked for, so
  // callers need no bounds check.
  char Peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }
  bool Expect(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  std::optional<std::string> String() {
    if (!Expect('"')) return std::nullopt;
    std::string out;
    while (i_ < t_.size()) {
      char c = t_[i_++];
      if (c == '"') return out;
      // Without the cast, bytes of UTF-8 text could be negative where char is signed and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= t_.size()) return std::nullopt;
      char e = t_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (i_ + 4 > t_.size()) return std::nullopt;
          unsigned code = 0;
          auto [end, ec] = std::from_chars(t_.data() + i_, t_.data() + i_ + 4, code, 16);
          if (ec != std::errc() || end != t_.data() + i_ + 4) return std::nullopt;
          i_ += 4;
          if (code >= 0x80) return std::nullopt;  // the writer escapes only control characters
          out += static_cast<char>(code);
          break;
        }
        default: return std::nullopt;
      }
    }
    // The text ended before the closing quote.
    return std::nullopt;
  }

  std::string_view t_;
  size_t i_ = 0;
};

inline std::optional<Object> Parse(std::string_view line) { return Reader(line).Read(); }
}  // namespace json_line
