#include "platform/input/InputTape.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<std::uint32_t> InputTape::Ticks(double seconds) {
  if (!(seconds >= 0.0)) return std::nullopt;
  const double ticks = std::round(seconds * kTicksPerSecond);
  if (ticks > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  const auto whole = static_cast<std::uint32_t>(ticks);
  if (Seconds(whole) != seconds) return std::nullopt;
  return whole;
}

double InputTape::Quantize(double seconds) {
  if (!(seconds > 0.0)) return 0.0;
  // An hour per frame is more than anything waits; longer frames are cut to it.
  constexpr double kLongest = 3600.0;
  return Seconds(static_cast<std::uint32_t>(std::round(std::min(seconds, kLongest) * kTicksPerSecond)));
}
