// Writes MS-NRBF records by hand, for streams laid out differently from the
// game's own writer.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

// Each call appends to `bytes` and returns the builder for chaining. Nothing is checked, so broken
// streams can be written too.
class StreamBuilder {
 public:
  StreamBuilder& B(std::uint8_t b) {
    bytes.push_back(b);
    return *this;
  }
  StreamBuilder& I(std::int32_t v) {
    // Low byte first: 258 gives 02 01 00 00.
    for (int k = 0; k < 4; ++k) B(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
    return *this;
  }
  StreamBuilder& F(float f) { return I(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f))); }
  /// A length-prefixed string.
  StreamBuilder& S(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // Seven bits per byte, lowest first, with the top bit set while more follow: 200 gives c8 01.
    // The body runs at least once, so an empty string still gets its 0 byte.
    do {
      B(static_cast<std::uint8_t>((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
      n >>= 7;
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBuilder& Header(std::int32_t root) { return B(0).I(root).I(-1).I(1).I(0); }
  StreamBuilder& Library(std::int32_t id, std::string_view name) { return B(12).I(id).S(name); }
  StreamBuilder& End() { return B(11); }
  StreamBuilder& Append(const std::vector<std::uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }

  std::vector<std::uint8_t> bytes;
};
