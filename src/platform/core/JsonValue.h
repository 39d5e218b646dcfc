// A parsed JSON document and its strict parser (RFC 8259, nothing more): no
// comments, no trailing commas, no duplicate keys, no NaN or infinities, one
// value per document. Every value remembers the line and column where it
// starts, so that content files can report exactly where an entry is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  /// Parses a whole document. On bad input returns nothing and sets `error`
  /// to "line L, column C: <what was expected>".
  static std::optional<JsonValue> Parse(std::string_view text, std::string& error);

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Bool; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }

  bool asBool() const { return bool_; }
  double asNumber() const { return number_; }
  const std::string& asString() const { return string_; }
  /// Items of an array (empty for any other type).
  const std::vector<JsonValue>& items() const { return items_; }
  /// Members of an object in document order (empty for any other type).
  const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
  /// The member named `key` of an object, or nullptr.
  const JsonValue* Find(std::string_view key) const;

  /// Where the value starts in the document, counting from 1; a column counts bytes.
  int line() const { return line_; }
  int column() const { return column_; }

  /// The name of a type as error messages use it ("a number", "an object").
  static const char* Describe(Type type);

 private:
  friend class JsonParser;

  Type type_ = Type::Null;
  bool bool_ = false;
  double number_ = 0.0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
  int line_ = 1;
  int column_ = 1;
};
