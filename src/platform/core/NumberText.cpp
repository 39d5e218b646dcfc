#include "platform/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

bool NumberText::ReadWithCLibrary(std::string_view text, double& out) {
  // strtod also takes leading blanks, a plus sign, hexadecimal and words;
  // none of them is a number here.
  if (text.empty() || text.front() == '+') return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

namespace {
// A decimal number as significant digits and the power of ten of the first.
struct Decimal {
  std::string digits;
  int exponent = 0;

  float Value() const {
    const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    return std::strtof(text.c_str(), nullptr);
  }
};

// `magnitude` (positive, finite) correctly rounded to `count` digits.
Decimal Rounded(float magnitude, int count) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(magnitude));
  Decimal d;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

// The next number of as many digits above `d`.
Decimal Up(Decimal d) {
  size_t i = d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i > 0) {
    ++d.digits[i - 1];
  } else {
    d.digits.insert(0, "1");
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

// The fewest digits that read back as `magnitude`. Where two numbers of that
// many digits would, the nearer wins: that is the rounded one, or else the
// one above it, since just above a power of two the floats lie twice as far
// apart as below it.
Decimal Shortest(float magnitude) {
  for (int count = 1;; ++count) {
    const Decimal nearest = Rounded(magnitude, count);
    if (nearest.Value() == magnitude) return nearest;
    if (nearest.Value() < magnitude) {
      const Decimal above = Up(nearest);
      if (above.Value() == magnitude) return above;
    }
  }
}
}  // namespace

std::string NumberText::WriteWithCLibrary(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string sign = std::signbit(value) ? "-" : "";
  const float magnitude = std::fabs(value);
  if (magnitude == 0.0f) return sign + "0";
  const Decimal d = Shortest(magnitude);
  // With an exponent, "d.ddde-XX" (two exponent digits at least), or written
  // out in full; the shorter wins, the plain one on a tie. A whole number
  // written out shows its exact digits, as printf does.
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  const std::string scientific =
      d.digits.substr(0, 1) + (d.digits.size() > 1 ? "." + d.digits.substr(1) : "") + exponent;
  const int count = static_cast<int>(d.digits.size());
  std::string plain;
  if (d.exponent < 0) {
    plain = "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  } else if (d.exponent + 1 >= count) {
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
    plain = whole;
  } else {
    const size_t point = static_cast<size_t>(d.exponent + 1);
    plain = d.digits.substr(0, point) + "." + d.digits.substr(point);
  }
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
bool NumberText::Read(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+') return false;
  double value = 0.0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size()) return false;
  // from_chars also reads "inf" and "nan", which are not numbers here.
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

std::string NumberText::Write(float value) {
  char buf[32];
  const auto [end, status] = std::to_chars(buf, buf + sizeof buf, value);
  (void)status;  // 32 characters hold any float
  return std::string(buf, end);
}
#else
bool NumberText::Read(std::string_view text, double& out) { return ReadWithCLibrary(text, out); }

std::string NumberText::Write(float value) { return WriteWithCLibrary(value); }
#endif
