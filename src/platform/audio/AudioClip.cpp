/*
 * Fixes a clip's sample count from its rate and length at construction and fills in the samples on
 * first demand. At 22050 samples per second, 0.5 s gives 11025 samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string name, int frequency, float seconds, Synthesizer synthesize)
    : name_(std::move(name)),
      frequency_(frequency > 0 ? frequency : 1),
      sampleCount_(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(frequency_))),
      seconds_(seconds),
      synthesize_(synthesize) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
  // call_once lets several threads ask at the same time while only one synthesises; the others
  // wait for the result.
  std::call_once(once_, [this] {
    const std::vector<float> made = synthesize_(seconds_);
    samples_.reserve(sampleCount_);
    for (float s : made) samples_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    // Extra samples are cut and missing ones become zeros, which is silence, so length() stays
    // true.
    samples_.resize(sampleCount_);  // the length promised up front, whatever the synthesizer made
    synthesized_ = true;
  });
  return samples_;
}
