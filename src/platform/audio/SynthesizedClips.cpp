#include "platform/audio/SynthesizedClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Mathf.h"

// The generators below work in seconds and Hz at kFrequency. Noise comes from
// a private generator so that building the clips never draws from the game's
// seeded random sequence.
namespace {
constexpr float kRate = static_cast<float>(SynthesizedClips::kFrequency);

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  /// White noise in -1..1.
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Second-order filter (the usual audio-cookbook forms); its cutoff can be
// moved per sample for sweeps.
class Biquad {
 public:
  void SetLowPass(float hz, float q) { Set(hz, q, false); }
  void SetBandPass(float hz, float q) { Set(hz, q, true); }
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  void Set(float hz, float q, bool bandPass) {
    float w = 2.0f * Mathf::PI * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
    float alpha = std::sin(w) / (2.0f * q);
    float c = std::cos(w);
    float a0 = 1.0f + alpha;
    if (bandPass) {
      b0_ = alpha / a0;
      b1_ = 0.0f;
      b2_ = -alpha / a0;
    } else {
      b0_ = (1.0f - c) / 2.0f / a0;
      b1_ = (1.0f - c) / a0;
      b2_ = b0_;
    }
    a1_ = -2.0f * c / a0;
    a2_ = (1.0f - alpha) / a0;
  }
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate)); }
float TimeOf(size_t i) { return static_cast<float>(i) / kRate; }

/// Linear rise over `attack` seconds and fall over `release` before `length`.
float AttackRelease(float t, float length, float attack, float release) {
  float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  float r = release > 0 ? std::clamp((length - t) / release, 0.0f, 1.0f) : 1.0f;
  return a * r;
}

/// Scales the clip so that its loudest sample reaches `peak`.
void Normalise(std::vector<float>& s, float peak) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::abs(v));
  if (m > 0.0f)
    for (float& v : s) v *= peak / m;
}

// Filters a loop in place so that it wraps cleanly: the filter first runs
// over the whole loop once to take on the state its end leaves, then filters
// it for real starting from that state.
void FilterLoop(std::vector<float>& s, Biquad filter) {
  for (float v : s) filter.Process(v);
  for (float& v : s) v = filter.Process(v);
}

// Loops: every tone is a whole number of Hz over a 1 s loop, so each
// completes whole cycles; their noise is filtered with FilterLoop.
std::vector<float> EngineLoop(float length) {
  std::vector<float> s = Buffer(length);
  Noise noise(11);
  std::vector<float> rumble(s.size());
  for (float& v : rumble) v = noise.Next();
  Biquad low;
  low.SetLowPass(260.0f, 0.8f);
  FilterLoop(rumble, low);
  constexpr float kFiring = 42.0f;  // cylinder firings per second at idle
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    float v = 0.0f;
    for (int k = 1; k <= 10; ++k) v += std::sin(2 * Mathf::PI * kFiring * k * t + 0.7f * k * k) / static_cast<float>(k);
    float pulse = 0.5f + 0.5f * std::sin(2 * Mathf::PI * kFiring * t);           // each firing
    float lope = 0.85f + 0.15f * std::sin(2 * Mathf::PI * kFiring * 0.5f * t);    // uneven pairs
    v = v * 0.5f * lope + rumble[i] * 3.0f * pulse * pulse;
    s[i] = std::tanh(1.6f * v);
  }
  Normalise(s, 0.8f);
  return s;
}

std::vector<float> SkidLoop(float length) {
  std::vector<float> s = Buffer(length);
  Noise noise(23);
  std::vector<float> hiss(s.size());
  for (float& v : hiss) v = noise.Next();
  Biquad band;
  band.SetBandPass(1900.0f, 2.5f);
  FilterLoop(hiss, band);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    // The squeal wavers 7 times a second by 45 Hz around 1000 Hz; its phase is
    // the integral of that frequency, periodic over the loop.
    float phase = 2 * Mathf::PI * (1000.0f * t - 45.0f / (2 * Mathf::PI * 7.0f) * std::cos(2 * Mathf::PI * 7.0f * t));
    float squeal = std::sin(phase) + 0.3f * std::sin(2.0f * phase);
    float flutter = 0.75f + 0.25f * std::sin(2 * Mathf::PI * 13.0f * t);
    s[i] = 0.45f * squeal * flutter + 1.6f * hiss[i];
  }
  Normalise(s, 0.7f);
  return s;
}

std::vector<float> Crash(float length) {
  std::vector<float> s = Buffer(length);
  Noise noise(37);
  Biquad body;
  body.SetLowPass(1800.0f, 0.7f);
  const float partials[] = {317.0f, 842.0f, 1371.0f, 2290.0f, 3515.0f};
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    float hit = body.Process(noise.Next()) * std::exp(-t * 9.0f);
    float thump = std::sin(2 * Mathf::PI * (70.0f - 30.0f * t) * t) * std::exp(-t * 14.0f);
    float ring = 0.0f;
    for (int k = 0; k < 5; ++k)
      ring += std::sin(2 * Mathf::PI * partials[k] * t) * std::exp(-t * (6.0f + 3.0f * k)) / (1.0f + k);
    // Loose parts rattling for a moment after the hit.
    float rattle = (noise.Next() > 0.985f ? noise.Next() : 0.0f) * std::exp(-t * 4.0f);
    s[i] = 1.2f * hit + 0.9f * thump + 0.35f * ring + 0.8f * rattle;
  }
  Normalise(s, 0.95f);
  return s;
}

std::vector<float> GoalHorn(float length) {
  std::vector<float> s = Buffer(length);
  Biquad tone;
  tone.SetLowPass(2400.0f, 0.9f);
  const float notes[] = {233.1f, 235.0f, 293.7f, 349.2f};  // a slightly beating B-flat chord
  float phases[4] = {0, 0.3f, 0.6f, 0.1f};
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    float v = 0.0f;
    for (int k = 0; k < 4; ++k) {
      phases[k] += notes[k] / kRate;
      phases[k] -= std::floor(phases[k]);
      v += 2.0f * phases[k] - 1.0f;  // sawtooth: the horn's brassy buzz
    }
    s[i] = tone.Process(v) * AttackRelease(t, length, 0.04f, 0.2f);
  }
  Normalise(s, 0.85f);
  return s;
}

void Bell(std::vector<float>& s, float start, float hz, float gain) {
  for (size_t i = static_cast<size_t>(start * kRate); i < s.size(); ++i) {
    float t = TimeOf(i) - start;
    float env = std::min(1.0f, t / 0.004f) * std::exp(-t * 7.0f);
    float overtone = 0.35f * std::sin(2 * Mathf::PI * hz * 2.76f * t) * std::exp(-t * 12.0f);
    s[i] += gain * env * (std::sin(2 * Mathf::PI * hz * t) + overtone);
  }
}

std::vector<float> PickupChime(float length) {
  std::vector<float> s = Buffer(length);
  Bell(s, 0.0f, 1318.5f, 0.8f);  // E6
  Bell(s, 0.09f, 1975.5f, 0.7f); // B6
  Normalise(s, 0.8f);
  return s;
}

std::vector<float> CountdownBeep(float length) {
  std::vector<float> s = Buffer(length);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    float v = std::sin(2 * Mathf::PI * 880.0f * t) + 0.25f * std::sin(2 * Mathf::PI * 2640.0f * t);
    s[i] = v * AttackRelease(t, length, 0.005f, 0.03f);
  }
  Normalise(s, 0.7f);
  return s;
}

std::vector<float> MissileLaunch(float length) {
  std::vector<float> s = Buffer(length);
  Noise noise(41);
  Biquad jet;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    // The jet's hiss sweeps up as the rocket leaves and fades as it flies off.
    jet.SetBandPass(500.0f + 2600.0f * std::min(1.0f, t / 0.5f) - 900.0f * std::max(0.0f, t - 0.5f), 1.4f);
    float whoosh = jet.Process(noise.Next()) * AttackRelease(t, length, 0.08f, 0.7f);
    float ignition = std::sin(2 * Mathf::PI * 90.0f * t) * std::exp(-t * 18.0f) + noise.Next() * std::exp(-t * 40.0f);
    s[i] = 2.2f * whoosh + 0.8f * ignition;
  }
  Normalise(s, 0.85f);
  return s;
}

std::vector<float> Explosion(float length) {
  std::vector<float> s = Buffer(length);
  Noise noise(53);
  Biquad blast, tail;
  tail.SetLowPass(180.0f, 0.7f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    // The blast is bright at first and darkens quickly; the rumble lingers.
    blast.SetLowPass(4000.0f * std::exp(-t * 5.0f) + 150.0f, 0.7f);
    float burst = blast.Process(noise.Next()) * std::exp(-t * 4.0f);
    float rumble = tail.Process(noise.Next()) * 4.0f * std::exp(-t * 1.6f);
    float boom = std::sin(2 * Mathf::PI * (55.0f - 12.0f * t) * t) * std::exp(-t * 3.0f);
    float crackle = (noise.Next() > 0.995f ? noise.Next() : 0.0f) * std::exp(-t * 2.5f);
    s[i] = std::tanh(1.5f * (1.4f * burst + rumble + 1.1f * boom + 0.6f * crackle)) * AttackRelease(t, length, 0.002f, 0.3f);
  }
  Normalise(s, 0.95f);
  return s;
}

std::vector<float> TypingClick(float length) {
  std::vector<float> s = Buffer(length);
  Noise noise(67);
  Biquad key;
  key.SetBandPass(2600.0f, 3.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    float strike = noise.Next() * std::exp(-t * 900.0f);
    float body = std::sin(2 * Mathf::PI * 1400.0f * t) * std::exp(-t * 160.0f);
    s[i] = key.Process(strike) * 6.0f + 0.4f * body;
  }
  Normalise(s, 0.6f);
  return s;
}

std::vector<float> ZombieRoar(float length) {
  std::vector<float> s = Buffer(length);
  Noise noise(79);
  Biquad f1, f2, breath, throat;
  f1.SetBandPass(620.0f, 4.0f);  // open "aah" formants of a throat
  f2.SetBandPass(1050.0f, 5.0f);
  breath.SetLowPass(900.0f, 0.7f);
  throat.SetLowPass(2200.0f, 0.7f);
  float phase = 0.0f, wobble = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = TimeOf(i);
    wobble = 0.995f * wobble + 0.005f * noise.Next();  // unsteady, rasping voice
    float hz = 85.0f + 20.0f * std::sin(Mathf::PI * t / length) + 400.0f * wobble;
    phase += hz / kRate;
    phase -= std::floor(phase);
    float voice = 2.0f * phase - 1.0f;
    // The vocal folds flutter 23 times a second: a growl rather than a tone.
    float rasp = 0.75f + 0.25f * std::sin(2 * Mathf::PI * 23.0f * t);
    float v = (f1.Process(voice) * 1.2f + f2.Process(voice) * 0.8f + 0.25f * voice) * rasp +
              breath.Process(noise.Next()) * 0.12f;
    float swell = std::sin(Mathf::PI * std::min(1.0f, t / length)) * (0.7f + 0.3f * std::min(1.0f, t / 0.3f));
    s[i] = throat.Process(std::tanh(1.8f * v)) * swell;
  }
  Normalise(s, 0.85f);
  return s;
}
// Four bars at 120 beats a minute over C, G, A minor and F: a plucked
// arpeggio in eighths and a soft bass on each half bar. Every note rings on
// past the bar line, and what rings past the loop's end is laid over its
// start, so the loop wraps without a seam.
std::vector<float> MenuTune(float length) {
  const size_t n = static_cast<size_t>(length * kRate + 0.5f);
  std::vector<float> s(n, 0.0f);
  struct Chord {
    float root, third, fifth;
  };
  const Chord chords[] = {{261.63f, 329.63f, 392.00f},   // C
                          {196.00f, 246.94f, 293.66f},   // G
                          {220.00f, 261.63f, 329.63f},   // A minor
                          {174.61f, 220.00f, 261.63f}};  // F
  const auto note = [&](float start, float hz, float decay, float level, float brightness) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(decay * 5.0f * kRate);
    for (size_t k = 0; k < count; ++k) {
      const float t = static_cast<float>(k) / kRate;
      const float envelope = std::min(1.0f, t / 0.005f) * std::exp(-t / decay);
      const float w = 2.0f * Mathf::PI * hz * t;
      s[(first + k) % n] += level * envelope * (std::sin(w) + brightness * std::sin(2.0f * w));
    }
  };
  const float bar = length / 4.0f, eighth = bar / 8.0f;
  for (int c = 0; c < 4; ++c) {
    const Chord& ch = chords[c];
    const float pattern[] = {ch.root, ch.third, ch.fifth, ch.root * 2, ch.fifth, ch.third * 2, ch.fifth, ch.third};
    for (int i = 0; i < 8; ++i) note(c * bar + i * eighth, pattern[i] * 2.0f, 0.18f, 0.35f, 0.3f);
    for (int half = 0; half < 2; ++half) note(c * bar + half * bar / 2, ch.root / 2.0f, 0.45f, 0.5f, 0.15f);
  }
  Normalise(s, 0.7f);
  return s;
}
}  // namespace

const SynthesizedClips& SynthesizedClips::Get() {
  static const SynthesizedClips clips;
  return clips;
}

SynthesizedClips::SynthesizedClips()
    : engineLoop("EngineLoop", kFrequency, 1.0f, EngineLoop),
      skidLoop("SkidLoop", kFrequency, 1.0f, SkidLoop),
      crash("Crash", kFrequency, 0.9f, Crash),
      goalHorn("GoalHorn", kFrequency, 1.6f, GoalHorn),
      pickupChime("PickupChime", kFrequency, 0.6f, PickupChime),
      countdownBeep("CountdownBeep", kFrequency, 0.22f, CountdownBeep),
      missileLaunch("MissileLaunch", kFrequency, 1.3f, MissileLaunch),
      explosion("Explosion", kFrequency, 2.2f, Explosion),
      typingClick("TypingClick", kFrequency, 0.045f, TypingClick),
      zombieRoar("ZombieRoar", kFrequency, 1.5f, ZombieRoar),
      menuTune("MenuTune", kFrequency, 8.0f, MenuTune) {}

std::array<const AudioClip*, 11> SynthesizedClips::all() const {
  return {&engineLoop,    &skidLoop,      &crash,     &goalHorn,    &pickupChime, &countdownBeep,
          &missileLaunch, &explosion,     &typingClick, &zombieRoar, &menuTune};
}
