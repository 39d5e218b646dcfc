// A sound held in memory: mono 16-bit samples at a fixed rate. Clips are
// built from code at start-up and live for the whole process, so sources
// refer to them by plain pointer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AudioClip {
 public:
  /// `samples` in -1..1 (values beyond are clipped).
  AudioClip(std::string name, int frequency, const std::vector<float>& samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  /// Samples per second.
  int frequency() const { return frequency_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  /// Seconds at pitch 1.
  float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(frequency_); }

 private:
  std::string name_;
  int frequency_;
  std::vector<std::int16_t> samples_;
};
