#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string name, int frequency, const std::vector<float>& samples)
    : name_(std::move(name)), frequency_(frequency > 0 ? frequency : 1) {
  samples_.reserve(samples.size());
  for (float s : samples) samples_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
}
