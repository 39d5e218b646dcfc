// A sound held in memory: mono 16-bit samples at a fixed rate. Clips are
// made from code and live for the whole process, so sources refer to them by
// plain pointer. A clip's samples are synthesised the first time they are
// asked for (when the audio output uploads it), so a run without sound
// makes none; its name, rate and length are known from the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class AudioClip {
 public:
  /// Makes `seconds` of samples in -1..1 (values beyond are clipped).
  using Synthesizer = std::vector<float> (*)(float seconds);

  AudioClip(std::string name, int frequency, float seconds, Synthesizer synthesize);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  /// Samples per second.
  int frequency() const { return frequency_; }
  /// Synthesised on the first call.
  const std::vector<std::int16_t>& samples() const;
  bool synthesized() const { return synthesized_; }
  /// Seconds at pitch 1.
  float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(frequency_); }

 private:
  std::string name_;
  int frequency_;
  size_t sampleCount_;
  float seconds_;
  Synthesizer synthesize_;
  mutable std::once_flag once_;
  mutable bool synthesized_ = false;
  mutable std::vector<std::int16_t> samples_;
};
