// The soccer arena's ground: the turf and the ground beyond the walls lie
// side by side out to the world's edge, so every point of it is covered once,
// with no hole to see through and no ground hidden under the turf.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "scenes/SoccerArena.h"

namespace {
class SoccerArenaTest : public RuntimeFixture {};

// Whether (x, z) lies inside the triangle's outline seen from above.
bool Covers(Vector3 a, Vector3 b, Vector3 c, float x, float z) {
  const auto side = [&](Vector3 p, Vector3 q) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
  const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
  return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

TEST_F(SoccerArenaTest, TheTurfAndTheGroundAroundItCoverTheWorldOnce) {
  GameObject& arena = SoccerArena::Build(EnvSetting::WOOD, GameObject::Create("Level").transform());
  const Transform* turf = arena.transform().Find("Pitch/Turf");
  const Transform* around = arena.transform().Find("Pitch/Surroundings");
  ASSERT_TRUE(turf && around);
  const Mesh& ground = *around->gameObject().GetComponent<MeshFilter>()->mesh;
  // The turf is a plane primitive, 10 m across before its scale.
  const float turfX = 5 * turf->lossyScale().x, turfZ = 5 * turf->lossyScale().z;
  EXPECT_NEAR(turfX, SoccerArena::kHalfWidth, 1e-3f);

  std::vector<Vector3> v;
  for (const Vector3& p : ground.vertices()) v.push_back(around->localToWorldMatrix().MultiplyPoint3x4(p));
  const auto& t = ground.triangles();
  std::string wrong;
  // A few metres apart across the 600 m square, off the lines where pieces meet.
  for (float x = -298.3f; x < 300; x += 4.7f)
    for (float z = -297.1f; z < 300; z += 5.3f) {
      int layers = std::fabs(x) < turfX && std::fabs(z) < turfZ ? 1 : 0;
      for (size_t i = 0; i + 2 < t.size(); i += 3) layers += Covers(v[t[i]], v[t[i + 1]], v[t[i + 2]], x, z);
      if (layers != 1) wrong += " (" + std::to_string(x) + ", " + std::to_string(z) + "): " + std::to_string(layers);
    }
  EXPECT_EQ(wrong, "");
}
}  // namespace
