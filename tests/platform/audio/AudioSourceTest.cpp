// Audio sources on OpenAL's null device (it mixes in real time without
// making a sound), and without any output at all as in headless runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "RuntimeFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/GameObject.h"

namespace {
const SynthesizedClips& Clips() { return SynthesizedClips::Get(); }

class AudioOnNullDeviceTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // Read by OpenAL when it first starts: never play sound from the tests.
    setenv("ALSOFT_DRIVERS", "null", 1);
    audio = std::make_unique<AudioSystem>();
    if (!AudioSystem::Output()) GTEST_SKIP() << "OpenAL's null device could not be opened";
  }
  void TearDown() override {
    audio.reset();
    RuntimeFixture::TearDown();
  }
  AudioSource& MakeSource(const AudioClip& clip, bool loop) {
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = &clip;
    source.loop = loop;
    return source;
  }
  /// Runs frames while real time passes, until `done` or `seconds` are up.
  template <class Done>
  static bool FramesUntil(Done done, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  std::unique_ptr<AudioSystem> audio;
};

TEST_F(AudioOnNullDeviceTest, LoopPlaysUntilStopped) {
  AudioSource& engine = MakeSource(Clips().engineLoop, true);
  EXPECT_FALSE(engine.isPlaying());
  engine.Play();
  EXPECT_TRUE(engine.isPlaying());
  // Well past the clip's one second: a loop keeps going.
  EXPECT_FALSE(FramesUntil([&] { return !engine.isPlaying(); }, 1.3));
  engine.Stop();
  EXPECT_FALSE(engine.isPlaying());
  Frames(1);
  EXPECT_EQ(audio->playingVoices(), 0);
}

TEST_F(AudioOnNullDeviceTest, ClipEndsAndItsVoiceIsFreed) {
  AudioSource& key = MakeSource(Clips().typingClick, false);
  key.Play();
  EXPECT_TRUE(key.isPlaying());
  EXPECT_TRUE(FramesUntil([&] { return !key.isPlaying(); }, 2.0));
  Frames(1);
  EXPECT_EQ(audio->playingVoices(), 0);
}

TEST_F(AudioOnNullDeviceTest, OneShotsOverlapWithoutInterrupting) {
  AudioSource& effects = MakeSource(Clips().engineLoop, true);
  effects.Play();
  effects.PlayOneShot(Clips().explosion);
  effects.PlayOneShot(Clips().explosion, 0.5f);
  Frames(1);
  EXPECT_TRUE(effects.isPlaying());
  EXPECT_EQ(audio->playingVoices(), 3);
  // Play again restarts the clip, and leaves the one-shots alone.
  effects.Play();
  EXPECT_EQ(audio->playingVoices(), 3);
  effects.Stop();
  EXPECT_EQ(audio->playingVoices(), 0);
}

TEST_F(AudioOnNullDeviceTest, DeactivatedOrDestroyedSourcesFallSilent) {
  AudioSource& a = MakeSource(Clips().skidLoop, true);
  AudioSource& b = MakeSource(Clips().engineLoop, true);
  a.Play();
  b.Play();
  b.PlayOneShot(Clips().crash);
  EXPECT_EQ(audio->playingVoices(), 3);
  a.gameObject().SetActive(false);
  EXPECT_EQ(audio->playingVoices(), 2);
  a.Play();  // an inactive source does not play
  EXPECT_FALSE(a.isPlaying());
  Destroy(b.gameObject());
  Frames(1);
  EXPECT_EQ(audio->playingVoices(), 0);
}

TEST_F(AudioOnNullDeviceTest, AScenesMusicStartsWithItAndFollowsTheMusicVolume) {
  // Built as a scene is: the source wakes once the whole scene is there.
  Runtime::Get().BeginBatch();
  AudioSource& music = MakeSource(Clips().menuTune, true);
  music.music = true;
  music.playOnAwake = true;
  AudioSource& horn = MakeSource(Clips().goalHorn, false);
  Runtime::Get().EndBatch();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(horn.isPlaying());
  AudioListener::SetMixVolumes(0.8f, 0.25f);
  EXPECT_FLOAT_EQ(AudioListener::MixVolume(true), 0.25f);
  EXPECT_FLOAT_EQ(AudioListener::MixVolume(false), 0.8f);
  music.gameObject().SetActive(false);
  music.gameObject().SetActive(true);
  EXPECT_TRUE(music.isPlaying()) << "enabled again, it plays again";
  AudioListener::SetMixVolumes(1, 1);
}

TEST_F(AudioOnNullDeviceTest, PoolRunsOutQuietly) {
  AudioSource& source = MakeSource(Clips().engineLoop, true);
  for (int i = 0; i < AudioSystem::kVoices + 5; ++i) source.PlayOneShot(Clips().goalHorn);
  EXPECT_EQ(audio->playingVoices(), AudioSystem::kVoices);
  source.Play();  // no voice left: not heard
  EXPECT_FALSE(source.isPlaying());
}

// Without an output a source keeps the clip's time, so that game logic that
// asks isPlaying behaves the same headless, and never makes the clip's samples.
TEST(AudioSourceSilentTest, KeepsTimeByTheClipWithoutSynthesizingIt) {
  static const SynthesizedClips unheard;  // a set of its own: nothing else has asked it for samples
  struct Case {
    const char* name;
    bool loop;
    float pitch;
    double seconds;
    bool playing;
  };
  const float length = unheard.crash.length();
  const Case cases[] = {
      {"just started", false, 1.0f, 0.1, true},
      {"before its end", false, 1.0f, length - 0.1, true},
      {"after its end", false, 1.0f, length + 0.1, false},
      {"double pitch ends in half the time", false, 2.0f, length / 2 + 0.1, false},
      {"half pitch lasts twice as long", false, 0.5f, length + 0.1, true},
      {"a loop never ends", true, 1.0f, 10.0, true},
  };
  ASSERT_EQ(AudioSystem::Output(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Get().Reset();
    auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
    source.clip = &unheard.crash;
    source.loop = c.loop;
    source.pitch = c.pitch;
    source.Play();
    Runtime::Get().Frame(c.seconds);
    EXPECT_EQ(source.isPlaying(), c.playing);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
  }
  Runtime::Get().Reset();
  EXPECT_FALSE(unheard.crash.synthesized());
}

TEST(AudioListenerTest, LastEnabledListenerHearsAndVolumeIsClamped) {
  Runtime::Get().Reset();
  EXPECT_EQ(AudioListener::active(), nullptr);
  auto& first = GameObject::Create("CameraA").AddComponent<AudioListener>();
  auto& second = GameObject::Create("CameraB").AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::active(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(AudioListener::active(), &first);
  Destroy(first.gameObject());
  Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  EXPECT_EQ(AudioListener::active(), nullptr);
  Runtime::Get().Reset();

  for (auto [set, read] : {std::pair{0.0f, 0.0f}, {0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
    AudioListener::SetVolume(set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), read);
  }
  AudioListener::SetVolume(1.0f);
}
}  // namespace

namespace {
// Sounds must come from the right side: our axes are left-handed, OpenAL's
// are not.
TEST(AudioSystemTest, SoundsAreHeardFromWhereTheyAreSeenFromTheListener) {
  struct Case {
    const char* name;
    Vector3 listener;
    float yaw;  // degrees; positive turns right
    Vector3 source;
    float blend;
    Vector3 heard;
  };
  const Case cases[] = {
      {"to the right", {0, 0, 0}, 0, {5, 0, 0}, 1, {5, 0, 0}},
      {"ahead", {0, 0, 0}, 0, {0, 0, 5}, 1, {0, 0, -5}},
      {"above and behind", {0, 0, 0}, 0, {0, 2, -3}, 1, {0, 2, 3}},
      {"relative to a moved listener", {10, 0, 10}, 0, {10, 0, 14}, 1, {0, 0, -4}},
      {"ahead of a listener turned right", {0, 0, 0}, 90, {5, 0, 0}, 1, {0, 0, -5}},
      {"left of a listener turned right", {0, 0, 0}, 90, {0, 0, 5}, 1, {-5, 0, 0}},
      {"half blended", {0, 0, 0}, 0, {8, 0, 0}, 0.5f, {4, 0, 0}},
      {"flat", {0, 0, 0}, 0, {8, 3, 1}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 heard = AudioSystem::HeardPosition(c.listener, Quaternion::Euler({0, c.yaw, 0}), c.source, c.blend);
    EXPECT_NEAR(heard.x, c.heard.x, 1e-4f);
    EXPECT_NEAR(heard.y, c.heard.y, 1e-4f);
    EXPECT_NEAR(heard.z, c.heard.z, 1e-4f);
  }
}
}  // namespace
