// The synthesised clips: every one there, audible, unclipped, and the loops
// seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/SynthesizedClips.h"

namespace {
struct ClipCase {
  const AudioClip* clip;
  float minSeconds, maxSeconds;
  bool loop;
};

TEST(SynthesizedClipsTest, EachClipIsAudibleAndFitsItsUse) {
  const SynthesizedClips c;
  const ClipCase cases[] = {
      {&c.engineLoop, 1.0f, 1.0f, true},     {&c.skidLoop, 1.0f, 1.0f, true},
      {&c.crash, 0.4f, 1.5f, false},         {&c.goalHorn, 1.0f, 3.0f, false},
      {&c.pickupChime, 0.2f, 1.0f, false},   {&c.countdownBeep, 0.1f, 0.4f, false},
      {&c.missileLaunch, 0.6f, 2.0f, false}, {&c.explosion, 1.0f, 3.0f, false},
      {&c.typingClick, 0.01f, 0.1f, false},  {&c.zombieRoar, 0.8f, 2.5f, false},
      {&c.menuTune, 4.0f, 16.0f, true},
  };
  ASSERT_EQ(std::size(cases), c.all().size());
  for (const ClipCase& k : cases) {
    const AudioClip& clip = *k.clip;
    SCOPED_TRACE(clip.name());
    EXPECT_EQ(clip.frequency(), SynthesizedClips::kFrequency);
    EXPECT_GE(clip.length(), k.minSeconds);
    EXPECT_LE(clip.length(), k.maxSeconds);
    // Known before it is made, and made only when the samples are asked for.
    EXPECT_FALSE(clip.synthesized());
    const auto& s = clip.samples();
    EXPECT_TRUE(clip.synthesized());
    EXPECT_EQ(s.size(), static_cast<size_t>(clip.length() * static_cast<float>(clip.frequency()) + 0.5f));
    int peak = 0, largestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(int{s[i]}));
      if (i > 0) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // Loud enough to hear, with headroom so nothing clips at the limit.
    EXPECT_GT(peak, 32767 / 2);
    EXPECT_LT(peak, 32767);
    if (k.loop) {
      // The jump from the last sample back to the first is no larger than
      // the clip's own steps: no click at the wrap.
      EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    } else {
      // One-shots fade out instead of stopping on a click.
      EXPECT_LT(std::abs(int{s.back()}), 32767 / 20);
    }
  }
}
}  // namespace
