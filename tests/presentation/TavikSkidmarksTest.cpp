// Skid marks: the ring of sections, the quads drawn from it, and the wheels
// that feed it while they slide.
#include <gtest/gtest.h>

#include "VectorExpect.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"
#include "presentation/CustomSkidMarks.h"
#include "presentation/TavikSkidmarks.h"
#include "presentation/TavikWheelSkidmarks.h"

namespace {
// Checks skid marks from the ring of sections up to the wheels that fill it. AddSkidMark takes the
// index of the streak's previous section, or -1 to begin one, and returns the new index for the
// next call. Sections become quads when the mesh is rebuilt, by a frame or by RebuildMesh, so a
// test does one of these before it looks at vertices. The wheel tests add real physics, where
// steps lay the sections and a frame draws them.
class TavikSkidmarksTest : public PhysicsFixture {
 protected:
  TavikSkidmarks& Manager(int maxMarks = 1024) {
    // The limit is set before the batch closes, so the manager has it by the time EndBatch runs.
    Runtime::Get().BeginBatch();
    TavikSkidmarks& m = GameObject::Create("Skidmarks").AddComponent<TavikSkidmarks>();
    m.maxMarks = maxMarks;
    Runtime::Get().EndBatch();
    return m;
  }
  // A quad has four vertices of its own, even where two quads of a streak meet.
  static int Quads(TavikSkidmarks& m) { return m.mesh().vertexCount() / 4; }
};

TEST_F(TavikSkidmarksTest, AStreakDrawsAQuadFromItsSecondSectionOnMarkWidthAcrossTheTravel) {
  TavikSkidmarks& marks = Manager();
  const int first = marks.AddSkidMark({0, 0, 0}, Vector3::up(), 0.4f, -1);
  Frames(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(Quads(marks), 0) << "one section is not a streak yet";

  const int second = marks.AddSkidMark({0, 0, 2}, Vector3::up(), 0.8f, first);
  Frames(1);
  ASSERT_EQ(second, 1);
  ASSERT_EQ(Quads(marks), 1);
  const Mesh& mesh = marks.mesh();
  const float half = marks.markWidth * 0.5f;
  const float lift = marks.groundOffset;
  // Travel along +Z on flat ground: across is cross(+Z, up) = −X.
  ExpectNear(mesh.vertices()[0], {-half, lift, 0});
  // Vertices 0 and 1 are the older section's two edges, 2 and 3 the newer one's, which is why the
  // colours below differ between 0 and 3.
  ExpectNear(mesh.vertices()[1], {half, lift, 0});
  ExpectNear(mesh.vertices()[2], {-half, lift, 2});
  ExpectNear(mesh.vertices()[3], {half, lift, 2});
  // Both triangles share the edge 1-2 and run clockwise seen from above.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
  EXPECT_FLOAT_EQ(mesh.colors()[0].a, 0.4f);
  EXPECT_FLOAT_EQ(mesh.colors()[3].a, 0.8f);
  EXPECT_EQ(mesh.colors()[3].r, 0.0f);
  EXPECT_EQ(mesh.uv()[3], (Vector2{1, 1}));
  EXPECT_EQ(mesh.tangents()[0], (Vector4{-1, 0, 0, 1})) << "the first section took the streak's direction";
}

TEST_F(TavikSkidmarksTest, IntensityIsCappedAtOneAndANegativeOneAddsNothing) {
  TavikSkidmarks& marks = Manager();
  struct Case {
    float intensity;
    int returned;
    float stored;
  };
  // The cases share one manager, so the returned index climbs by one. Intensity 0 still uses up a
  // section, while -0.1 returns -1 and leaves the count alone.
  const Case cases[] = {{1.7f, 0, 1.0f}, {1.0f, 1, 1.0f}, {0.0f, 2, 0.0f}, {-0.1f, -1, 0.0f}};
  for (const Case& c : cases) {
    const int before = marks.sectionCount();
    const int n = marks.AddSkidMark({1, 0, 1}, Vector3::up(), c.intensity, -1);
    EXPECT_EQ(n, c.returned) << c.intensity;
    if (n < 0) {
      EXPECT_EQ(marks.sectionCount(), before) << "nothing added";
      continue;
    }
    EXPECT_FLOAT_EQ(marks.section(n).intensity, c.stored) << c.intensity;
  }
}

TEST_F(TavikSkidmarksTest, The1025thSectionOverwritesSlotZeroAndQuadsLosingTheirPredecessorVanish) {
  TavikSkidmarks& marks = Manager();
  int last = -1;
  // Passing each result back in makes one unbroken streak, ending with section 1023 at z 511.5.
  for (int i = 0; i < 1024; ++i) last = marks.AddSkidMark({0, 0, 0.5f * i}, Vector3::up(), 0.5f, last);
  marks.RebuildMesh();
  // One streak of 1024 sections; the quad from section 0 is already left out,
  // as section 0 is not newer than numMarks − maxMarks = 0.
  EXPECT_EQ(Quads(marks), 1022);

  last = marks.AddSkidMark({0, 0, 512.0f}, Vector3::up(), 0.5f, last);
  // The returned index keeps counting past the ring's size; the slot is the index modulo 1024.
  EXPECT_EQ(last, 1024);
  EXPECT_EQ(marks.sectionCount(), 1025);
  EXPECT_FLOAT_EQ(marks.section(0).pos.z, 512.0f) << "section 1024 lives in slot 0";
  marks.RebuildMesh();
  // Slot 0 (section 1024) links to 1023, still there; sections 1 and 2 link
  // to predecessors not newer than numMarks − maxMarks = 1 and are dropped.
  EXPECT_EQ(Quads(marks), 1022);
  const std::vector<Vector3>& v = marks.mesh().vertices();
  ASSERT_FALSE(v.empty());
  // Quads follow slot order, not age. Vertex 2 is on the newer end of its quad, so it carries
  // section 1024's position.
  EXPECT_FLOAT_EQ(v[2].z, 512.0f) << "slot 0, the newest quad, is drawn first";
}

TEST_F(TavikSkidmarksTest, TwoWheelsInterleaveInTheRingAndEachStreakLinksOnlyToItsOwn) {
  TavikSkidmarks& marks = Manager();
  int left = -1, right = -1;
  for (int i = 0; i < 3; ++i) {
    left = marks.AddSkidMark({-1, 0, float(i)}, Vector3::up(), 0.5f, left);
    right = marks.AddSkidMark({1, 0, float(i)}, Vector3::up(), 0.5f, right);
  }
  // Left gets the even sections and right the odd ones, so each link reaches back two places
  // instead of one.
  EXPECT_EQ(marks.section(4).lastIndex, 2);
  EXPECT_EQ(marks.section(5).lastIndex, 3);
  marks.RebuildMesh();
  // Three sections a side make two quads a side.
  ASSERT_EQ(Quads(marks), 4);
  // A streak's inner edge lies at 1 - markWidth / 2, so the bound holds for marks narrower than
  // 0.4.
  for (const Vector3& p : marks.mesh().vertices()) EXPECT_GT(std::fabs(p.x), 0.8f) << "no quad joins the two wheels";
}

// A wheel on a body that slides sideways across the ground, or hangs in the air.
class SkidmarkWheelTest : public TavikSkidmarksTest {
 protected:
  // Builds a body with four sprung wheels and gives it its speed once the batch has closed. The
  // emitters are appended in creation order, so index 0 is the wheel at x -0.8, z -1.3.
  GameObject& Sled(Vector3 position, Vector3 velocity) {
    Runtime::Get().BeginBatch();
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition(position);
    car.AddComponent<BoxCollider>(BoxColliderDef{.size = {1.6f, 0.4f, 3.0f}});
    Rigidbody& body = car.AddComponent<Rigidbody>(RigidbodyDef{.mass = 800.0f});
    for (float x : {-0.8f, 0.8f})
      for (float z : {-1.3f, 1.3f}) {
        GameObject& w = GameObject::Create("Wheel", &car.transform());
        w.transform().SetLocalPosition({x, 0, z});
        WheelCollider& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = 0.35f;
        wheel.suspensionSpring.spring = 30000.0f;
        wheel.suspensionSpring.damper = 3000.0f;
        TavikWheelSkidmarks& emitter = w.AddComponent<TavikWheelSkidmarks>();
        emitter.vehicle = car;
        emitters.push_back(&emitter);
      }
    Runtime::Get().EndBatch();
    body.SetVelocity(velocity);
    return car;
  }
  std::vector<TavikWheelSkidmarks*> emitters;
};

TEST_F(SkidmarkWheelTest, ASidewaysSlideLeavesStreaksAndRollingStraightLeavesNone) {
  Ground();
  TavikSkidmarks& marks = Manager();
  Sled({0, 0.6f, 0}, Vector3::zero());
  Steps(40);  // settle on the springs
  EXPECT_EQ(marks.sectionCount(), 0) << "standing still";
  // All four emitters name the same car, so this sets one body's velocity four times. The wheels
  // roll along z, which makes +X a pure sideways slide.
  for (TavikWheelSkidmarks* e : emitters) e->vehicle->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
  Steps(10);
  // Four wheels with at least 8 marks each from 10 steps, which leaves two steps for the slip to
  // build up.
  EXPECT_GE(marks.sectionCount(), 4 * 8);
  for (TavikWheelSkidmarks* e : emitters) {
    EXPECT_GT(e->wheelSlipAmountSideways, 0.25f);
    EXPECT_GE(e->lastMark(), 0) << "inside a streak";
  }
  Frames(1);
  EXPECT_GT(Quads(marks), 0);
  for (const Vector3& p : marks.mesh().vertices()) EXPECT_NEAR(p.y, marks.groundOffset, 0.05f) << "on the ground";
}

TEST_F(SkidmarkWheelTest, AWheelInTheAirLeavesNoMarkAtTheWorldOrigin) {
  TavikSkidmarks& marks = Manager();
  GameObject& car = Sled({30, 20, 30}, {10, 0, 0});
  // There is no ground in this test, and without gravity the sled also keeps its height through
  // the steps.
  car.GetComponent<Rigidbody>()->useGravity = false;
  // The wheel that marks whatever its slip is the one an empty hit would fool.
  CustomSkidMarks& custom = emitters[0]->gameObject().AddComponent<CustomSkidMarks>();
  Steps(5);
  EXPECT_EQ(marks.sectionCount(), 0);
  // -1 means that no streak is open.
  EXPECT_EQ(custom.lastMark(), -1);
  for (TavikWheelSkidmarks* e : emitters) EXPECT_EQ(e->lastMark(), -1);
}

TEST_F(SkidmarkWheelTest, WithoutAManagerAWheelSaysSoOnceAndStaysIdle) {
  Ground();
  Sled({0, 0.6f, 0}, {8, 0, 0});
  Steps(5);
  int lines = 0;
  // The comparison adds 1 for a matching line. A wheel that complained at each step would push the
  // total well past 4.
  for (const std::string& line : log) lines += line.find("no skid-mark manager") != std::string::npos;
  EXPECT_EQ(lines, 4) << "one line per wheel, at start";
}

TEST_F(SkidmarkWheelTest, CustomMarksEveryGroundedStepInOneStreak) {
  Ground();
  TavikSkidmarks& marks = Manager();
  Runtime::Get().BeginBatch();
  GameObject& car = GameObject::Create("Car");
  car.transform().SetPosition({0, 0.6f, 0});
  car.AddComponent<BoxCollider>(BoxColliderDef{.size = {1.6f, 0.4f, 3.0f}});
  car.AddComponent<Rigidbody>(RigidbodyDef{.mass = 800.0f});
  GameObject& w = GameObject::Create("Wheel", &car.transform());
  WheelCollider& wheel = w.AddComponent<WheelCollider>();
  wheel.radius = 0.35f;
  wheel.suspensionSpring.spring = 30000.0f;
  CustomSkidMarks& custom = w.AddComponent<CustomSkidMarks>();
  Runtime::Get().EndBatch();
  // Time for the wheel to reach the ground. Marks may already be laid by then, so the count is
  // taken afterwards and the checks are relative to it.
  Steps(20);
  ASSERT_TRUE(wheel.isGrounded());
  const int count = marks.sectionCount();
  Steps(3);
  EXPECT_EQ(marks.sectionCount(), count + 3);
  // The three new sections are count to count + 2, so the newest must link to the one just before
  // it.
  EXPECT_EQ(marks.section(count + 2).lastIndex, count + 1) << "never breaks its streak";
  // The car was given no speed, so this intensity and the slip of 1 below don't come from sliding.
  EXPECT_FLOAT_EQ(marks.section(count + 2).intensity, 0.9f);
  EXPECT_EQ(custom.wheelSlipAmountForward, 1.0f);
  EXPECT_TRUE(Logged("Point ("));
}
}  // namespace
