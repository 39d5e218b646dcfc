#include "presentation/WaterWheel.h"

#include <gtest/gtest.h>

#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "state/MConstants.h"

namespace {
// A car body gliding along X at 10 m/s with one wheel: its sensor carries the
// WaterWheel; the dry model has two parts, the splash model one.
class WaterWheelTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    samples.clear();
    Runtime::Get().BeginBatch();
    car = &GameObject::Create("Car");
    car->AddComponent<BoxCollider>();
    body = &car->AddComponent<Rigidbody>(RigidbodyDef{.mass = 100, .useGravity = false});
    GameObject& dry = GameObject::Create("Wheel", &car->transform());
    tyre = &Part("Tyre", dry);
    rim = &Part("Rim", dry);
    GameObject& wet = GameObject::Create("WaterWheel", &car->transform());
    spray = &Part("Spray", wet);
    GameObject& sensor = GameObject::Create("Sensor", &car->transform());
    sensor.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.4f, .isTrigger = true});
    wheel = &sensor.AddComponent<WaterWheel>();
    wheel->WheelTransform = dry;
    wheel->WaterWheelTransform = wet;
    Runtime::Get().EndBatch();
  }
  static MeshRenderer& Part(const char* name, GameObject& model) {
    GameObject& part = GameObject::Create(name, &model.transform());
    part.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
    return part.AddComponent<MeshRenderer>();
  }
  /// A volume 4 m long across the car's path, its middle at x = 10.
  static GameObject& Volume(const char* tag) {
    GameObject& volume = GameObject::Create("Volume");
    volume.tag = tag;
    volume.transform().SetPosition({10, 0, 0});
    volume.AddComponent<BoxCollider>(BoxColliderDef{.size = {4, 2, 4}, .isTrigger = true});
    return volume;
  }
  bool Dry() const { return tyre->enabled() && rim->enabled() && !spray->enabled(); }
  bool Wet() const { return !tyre->enabled() && !rim->enabled() && spray->enabled(); }
  /// Glides the car from x = 0 and records how its wheel looked at each x.
  void Glide(float untilX) {
    body->SetVelocity({10, 0, 0});
    while (car->transform().position().x < untilX) {
      Frames(1);
      body->SetVelocity({10, 0, 0});
      samples.push_back({car->transform().position().x, Dry(), Wet()});
    }
  }
  struct Sample {
    float x;
    bool dry, wet;
  };

  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  MeshRenderer *tyre = nullptr, *rim = nullptr, *spray = nullptr;
  WaterWheel* wheel = nullptr;
  std::vector<Sample> samples;
};

TEST_F(WaterWheelTest, TheSplashLookShowsExactlyWhileTheWheelIsInWater) {
  tyre->SetEnabled(false);  // whatever the models showed before, the start shows the dry wheel
  spray->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(Dry());

  Volume(Tags::Water);
  Glide(16);
  // The sensor (0.4 m round) overlaps the volume (8..12) from x = 7.6 to 12.4;
  // the look turns while it stays there, from the step after it entered, so
  // allow a step's travel (0.2 m) and one more at either end.
  for (const Sample& s : samples) {
    if (s.x > 8.0f && s.x < 12.0f) {
      EXPECT_TRUE(s.wet) << "x " << s.x;
    }
    if (s.x < 7.6f || s.x > 12.8f) {
      EXPECT_TRUE(s.dry) << "x " << s.x;
    }
    EXPECT_TRUE(s.dry || s.wet) << "one look at a time, whole, at x " << s.x;
  }
}

TEST_F(WaterWheelTest, OnlyWaterTurnsTheWheel) {
  for (const char* tag : {Tags::BallTrigger, "Untagged", Tags::SurfaceCollider}) {
    SCOPED_TRACE(tag);
    Runtime::Get().Reset();
    SetUp();
    Volume(tag);
    Glide(14);
    for (const Sample& s : samples) EXPECT_TRUE(s.dry) << "x " << s.x;
  }
}

TEST_F(WaterWheelTest, AWheelWithoutItsSplashModelStillHidesInWater) {
  wheel->WaterWheelTransform.reset();  // before its start: nothing to show in water
  Volume(Tags::Water);
  Glide(10);
  EXPECT_FALSE(tyre->enabled());
  EXPECT_FALSE(rim->enabled());
  Glide(14);
  EXPECT_TRUE(tyre->enabled() && rim->enabled()) << "and comes back once out";
}
}  // namespace
