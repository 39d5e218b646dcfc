/*
 * Parses JSON text into a tree of JsonValue in one forward pass. Document reads a single value and
 * refuses anything but whitespace after it. Value picks a reader by the first byte, and the object
 * and array readers call Value again one level deeper. The readers share one position with its
 * line and column, and the first failure stores a message and returns false up through every
 * caller. Document then drops the partly filled tree and hands out the message.
 */
#include "platform/core/JsonValue.h"

#include <cstdio>

#include "platform/core/JsonString.h"
#include "platform/core/NumberText.h"

namespace {
// Deeper documents are refused rather than risking the stack.
constexpr int kMaxDepth = 64;

// Appends one code point in one to four bytes. 0x20AC takes three: 0xE0 | 0x2 gives E2, 0x80 |
// 0x02 gives 82 and 0x80 | 0x2C gives AC. Surrogates are not checked for here; String joins or
// refuses them before calling.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

/// Recursive descent over the text; the first error stops it.
class JsonParser {
 public:
  // Keeps a view and no copy, so the text must outlive the parser.
  explicit JsonParser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document(std::string& error) {
    JsonValue value;
    SkipSpace();
    if (!Value(value, 0)) {
      error = error_;
      return std::nullopt;
    }
    SkipSpace();
    if (pos_ < text_.size()) {
      Fail("unexpected text after the end of the document");
      error = error_;
      return std::nullopt;
    }
    return value;
  }

 private:
  // Returns false so that a reader can fail in one statement. The message takes the current line
  // and column, so a caller that wants to point at an earlier place sets them back first.
  bool Fail(const std::string& what) {
    error_ = "line " + std::to_string(line_) + ", column " + std::to_string(column_) + ": " + what;
    return false;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  /// The byte at the position as a message names it: printable ones as
  /// they are, others by their value, so that messages stay plain text.
  std::string Shown() const {
    if (text_.substr(pos_, 3) == "\xEF\xBB\xBF")
      return "byte-order mark (EF BB BF): the file must be UTF-8 without one";
    const unsigned char c = static_cast<unsigned char>(Peek());
    if (c > 0x20 && c < 0x7F) return std::string("character '") + static_cast<char>(c) + "'";
    char text[32];
    std::snprintf(text, sizeof text, "byte 0x%02X", c);
    return text;
  }
  // Gives a NUL at the end, which matches nothing the grammar expects, so most readers need no end
  // check of their own. String does check, to tell the end from a NUL byte in the text.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  // Must not be called at the end, as the index is not checked. Columns count bytes, so a two-byte
  // UTF-8 character moves the column by two.
  void Advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) Advance();
  }
  // What follows the word is left to the caller: in "truex" the literal succeeds and the x is then
  // refused.
  bool Literal(std::string_view word) {
    for (char c : word) {
      if (Peek() != c) return Fail("expected '" + std::string(word) + "'");
      Advance();
    }
    return true;
  }

  bool Value(JsonValue& out, int depth) {
    // The start is stored before anything is read; Number goes back to it when a value is out of
    // range.
    out.line_ = line_;
    out.column_ = column_;
    if (AtEnd()) return Fail("expected a value, found the end of the file");
    switch (Peek()) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"': out.type_ = JsonValue::Type::String; return String(out.string_);
      case 't': out.type_ = JsonValue::Type::Bool; out.bool_ = true; return Literal("true");
      case 'f': out.type_ = JsonValue::Type::Bool; out.bool_ = false; return Literal("false");
      case 'n': out.type_ = JsonValue::Type::Null; return Literal("null");
      default:
        if (Peek() == '-' || IsDigit(Peek())) return Number(out);
        return Fail("unexpected " + Shown());
    }
  }

  bool Object(JsonValue& out, int depth) {
    // The outermost value has depth 0, so 64 nested containers pass and the 65th is refused before
    // it recurses further.
    if (depth >= kMaxDepth) return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    out.type_ = JsonValue::Type::Object;
    Advance();  // {
    SkipSpace();
    if (Peek() == '}') {
      Advance();
      return true;
    }
    for (;;) {
      SkipSpace();
      if (Peek() != '"') return Fail("expected a member name in double quotes");
      const int keyLine = line_, keyColumn = column_;
      std::string key;
      if (!String(key)) return false;
      if (out.Find(key)) {
        line_ = keyLine;
        column_ = keyColumn;
        std::string quoted;
        AppendQuotedForMessage(quoted, key);
        return Fail("duplicate member " + quoted);
      }
      SkipSpace();
      if (Peek() != ':') return Fail("expected ':' after the member name");
      Advance();
      SkipSpace();
      JsonValue value;
      if (!Value(value, depth + 1)) return false;
      out.members_.emplace_back(std::move(key), std::move(value));
      SkipSpace();
      // After a comma the loop demands another member, so {"a":1,} fails at the closing brace.
      if (Peek() == ',') {
        Advance();
        continue;
      }
      if (Peek() == '}') {
        Advance();
        return true;
      }
      return Fail("expected ',' or '}' in an object");
    }
  }

  bool Array(JsonValue& out, int depth) {
    if (depth >= kMaxDepth) return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    out.type_ = JsonValue::Type::Array;
    Advance();  // [
    SkipSpace();
    if (Peek() == ']') {
      Advance();
      return true;
    }
    for (;;) {
      SkipSpace();
      JsonValue item;
      if (!Value(item, depth + 1)) return false;
      out.items_.push_back(std::move(item));
      SkipSpace();
      // A comma must be followed by another item: in [1,] Value meets the bracket and refuses it.
      if (Peek() == ',') {
        Advance();
        continue;
      }
      if (Peek() == ']') {
        Advance();
        return true;
      }
      return Fail("expected ',' or ']' in an array");
    }
  }

  // Reads exactly four digits, most significant first, and stops after the last. For 00e9 the code
  // runs 0, 0, 14, 14 * 16 + 9 = 233.
  bool Hex4(unsigned& code) {
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      unsigned digit;
      if (IsDigit(c)) digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
      else return Fail("expected four hexadecimal digits after \\u");
      code = code * 16 + digit;
      Advance();
    }
    return true;
  }

  bool String(std::string& out) {
    Advance();  // opening quote
    for (;;) {
      if (AtEnd()) return Fail("unterminated string");
      const unsigned char c = static_cast<unsigned char>(Peek());
      if (c == '"') {
        Advance();
        return true;
      }
      // The byte is compared as unsigned; as a signed char, UTF-8 bytes from 0x80 up would be
      // negative and be taken for control characters.
      if (c < 0x20) return Fail("control character in a string (write it as an escape)");
      if (c != '\\') {
        out += static_cast<char>(c);
        Advance();
        continue;
      }
      Advance();
      const char e = Peek();
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          Advance();
          unsigned code;
          if (!Hex4(code)) return false;
          // A low half is valid only right after a high one, where the branch below consumes it,
          // so meeting one here is an error.
          if (code >= 0xDC00 && code <= 0xDFFF) return Fail("lone low surrogate in a \\u escape");
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (Peek() != '\\') return Fail("high surrogate without its low half");
            Advance();
            if (Peek() != 'u') return Fail("high surrogate without its low half");
            Advance();
            unsigned low;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("high surrogate without its low half");
            // Each half carries ten bits above 0x10000. For D83D DE00 that is 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, code);
          continue;  // Hex4 has moved past the digits
        }
        default: return Fail("unknown escape in a string");
      }
      Advance();
    }
  }

  // Walks the JSON number grammar first and converts afterwards, so forms such as 01, 1. and 1e
  // are refused with a message of their own whatever the converter would accept. The scan stops at
  // the first byte that cannot belong to the number and leaves it to the caller.
  bool Number(JsonValue& out) {
    const size_t start = pos_;
    if (Peek() == '-') Advance();
    if (Peek() == '0') {
      Advance();
      if (IsDigit(Peek())) return Fail("a number may not start with 0");
    } else if (IsDigit(Peek())) {
      while (IsDigit(Peek())) Advance();
    } else {
      return Fail("expected a digit");
    }
    if (Peek() == '.') {
      Advance();
      if (!IsDigit(Peek())) return Fail("expected a digit after the decimal point");
      while (IsDigit(Peek())) Advance();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      if (!IsDigit(Peek())) return Fail("expected a digit in the exponent");
      while (IsDigit(Peek())) Advance();
    }
    double value = 0.0;
    if (!NumberText::Read(text_.substr(start, pos_ - start), value)) {  // the form is checked: out of range
      // Points the message at the number's first byte instead of the one after it. The position
      // itself stays where it is, which does no harm because parsing ends with this error.
      line_ = out.line_;
      column_ = out.column_;
      return Fail("number out of range");
    }
    out.type_ = JsonValue::Type::Number;
    out.number_ = value;
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  std::string error_;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string& error) {
  return JsonParser(text).Document(error);
}

// Scans the members in document order and compares names exactly. The result points into this
// value's own storage, so it must not be used after the value is destroyed or its members change.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [name, value] : members_)
    if (name == key) return &value;
  return nullptr;
}

const char* JsonValue::Describe(Type type) {
  switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return "true or false";
    case Type::Number: return "a number";
    case Type::String: return "a string";
    case Type::Array: return "an array";
    case Type::Object: return "an object";
  }
  // Reached only by a value outside the listed types; without a default case, a compiler can warn
  // when a new type is not handled above.
  return "a value";
}
