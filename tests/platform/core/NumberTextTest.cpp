// Number text: the standard library's conversions and the C library's
// stand-ins (used where the standard library has no floating-point
// <charconv>) must give the same text and the same values, so that a build
// on either toolchain prints and reads numbers alike.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "platform/core/NumberText.h"

namespace {
void ExpectSameText(float value) {
  const std::string standard = NumberText::Write(value);
  ASSERT_EQ(NumberText::WriteWithCLibrary(value), standard) << "bits " << std::bit_cast<std::uint32_t>(value);
  if (std::isfinite(value)) {
    double back = 0.0;
    ASSERT_TRUE(NumberText::Read(standard, back)) << standard;
    ASSERT_EQ(static_cast<float>(back), value) << standard << " reads back";
  }
}

TEST(NumberTextTest, FloatsAreWrittenShortestAndAlikeByBothLibraries) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},      {-0.0f, "-0"},          {1.0f, "1"},         {100.0f, "100"},
      {0.1f, "0.1"},    {1e-5f, "1e-05"},       {0.001f, "0.001"}, {0.0001f, "1e-04"}, {1e10f, "1e+10"},
      {123456.0f, "123456"}, {134217728.0f, "134217728"}, {-2.5f, "-2.5"},   {1.5e-7f, "1.5e-07"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText::Write(c.value), c.text);
    ExpectSameText(c.value);
  }
  ExpectSameText(std::numeric_limits<float>::max());
  ExpectSameText(std::numeric_limits<float>::min());
  ExpectSameText(std::numeric_limits<float>::denorm_min());
  // Powers of two sit where the gap to the next float halves: the hardest
  // place to find the shortest digits.
  for (int e = -149; e <= 127; ++e) ExpectSameText(std::ldexp(1.0f, e));
  std::mt19937 bits(7);
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (!std::isnan(value)) ExpectSameText(value);
  }
}

TEST(NumberTextTest, NumbersAreReadWholeAndAlikeByBothLibraries) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"0", true, 0.0},         {"-12.5e1", true, -125.0},  {"2.5", true, 2.5},   {".5", true, 0.5},
      {"1E3", true, 1000.0},    {"1e+2", true, 100.0},      {"", false, 0},       {"+1", false, 0},
      {" 1", false, 0},         {"1 ", false, 0},           {"0x10", false, 0},   {"inf", false, 0},
      {"nan", false, 0},        {"1e400", false, 0},        {"-1e400", false, 0}, {"1.5.2", false, 0},
      {"0.1", true, 0.1},       {"1.7976931348623157e308", true, std::numeric_limits<double>::max()},
  };
  for (const auto& c : cases) {
    double standard = -1.0, clib = -1.0;
    EXPECT_EQ(NumberText::Read(c.text, standard), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(NumberText::ReadWithCLibrary(c.text, clib), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(standard, c.value) << c.text;
      EXPECT_EQ(clib, c.value) << c.text;
    }
  }
  // Seventeen digits name any double exactly; both must land on it.
  std::mt19937_64 bits(11);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(bits());
    if (!std::isfinite(value) || (value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min())) continue;
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    double standard = 0.0, clib = 0.0;
    ASSERT_TRUE(NumberText::Read(text, standard)) << text;
    ASSERT_TRUE(NumberText::ReadWithCLibrary(text, clib)) << text;
    ASSERT_EQ(standard, value) << text;
    ASSERT_EQ(clib, value) << text;
  }
}
}  // namespace
