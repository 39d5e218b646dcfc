// Navigation meshes kept between starts: a kept mesh is taken only for exactly
// the geometry it was built from, and a damaged or foreign file is built over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"

namespace {
using namespace navgeometry;

class NavMeshCacheTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    NavMeshCache::SetFolder(dir_ / "cache");
    AddFloor(small_, 0, 0, 10, 10);
    AddFloor(large_, -30, -30, 30, 30);
    AddFloor(large_, 40, -30, 50, 30);  // a second, separate pitch
  }
  static std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }

  TempDir dir_;
  std::vector<Vector3> small_, large_;
};

TEST_F(NavMeshCacheTest, ABuildIsKeptAndTakenForTheSameGeometryOnly) {
  NavMesh built;
  ASSERT_TRUE(built.Build(large_));
  const std::string path = NavMeshCache::PathFor(large_, {});
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(NavMeshCache::Find(large_, {}).empty());

  // The kept tile is what a later build sets up: one planted under the small
  // floor's name is taken as it is, which shows the file is read, not Recast run.
  NavMesh small;
  ASSERT_TRUE(small.Build(small_));
  NavMeshCache::Keep(small_, {}, NavMeshCache::Find(large_, {}));
  NavMesh planted;
  ASSERT_TRUE(planted.Build(small_));
  EXPECT_EQ(planted.polygonCount(), built.polygonCount());
  EXPECT_NE(small.polygonCount(), built.polygonCount());

  // Other settings or other geometry are other meshes.
  EXPECT_NE(NavMeshCache::PathFor(large_, {.agentRadius = 2.0f}), path);
  EXPECT_TRUE(NavMeshCache::Find(large_, {.agentRadius = 2.0f}).empty());
  std::vector<Vector3> moved = large_;
  moved[0].y += 1e-3f;
  EXPECT_TRUE(NavMeshCache::Find(moved, {}).empty());
}

TEST_F(NavMeshCacheTest, ADamagedOrForeignFileIsBuiltOverAndReplaced) {
  NavMesh reference;
  ASSERT_TRUE(reference.Build(large_));
  const std::string path = NavMeshCache::PathFor(large_, {});
  const std::vector<std::uint8_t> good = Bytes(path);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  } cases[] = {
      {"cut short", [](std::vector<std::uint8_t>& b) { b.resize(b.size() / 2); }},
      {"a byte of the tile changed", [](std::vector<std::uint8_t>& b) { b[b.size() - 100] ^= 0x40; }},
      {"the check changed", [](std::vector<std::uint8_t>& b) { b.back() ^= 1; }},
      {"longer", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
      {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
      // Another input under this name, as a clash of names would leave it.
      {"other geometry", [this](std::vector<std::uint8_t>& b) {
         NavMeshCache::Keep(small_, {}, NavMeshCache::Find(large_, {}));
         b = Bytes(NavMeshCache::PathFor(small_, {}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bad = good;
    c.damage(bad);
    Write(path, bad);
    EXPECT_TRUE(NavMeshCache::Find(large_, {}).empty());
    NavMesh rebuilt;
    ASSERT_TRUE(rebuilt.Build(large_));
    EXPECT_EQ(rebuilt.polygonCount(), reference.polygonCount());
    EXPECT_EQ(Bytes(path), good) << "the file is whole again";
  }
}

TEST_F(NavMeshCacheTest, WithoutAFolderNothingIsKept) {
  NavMeshCache::SetFolder("");
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(small_));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "cache"));
  // A folder that cannot be made costs only the next start a build.
  Write(dir_ / "blocked", {1});
  NavMeshCache::SetFolder(dir_ / "blocked");
  NavMesh again;
  EXPECT_TRUE(again.Build(small_));
  EXPECT_TRUE(NavMeshCache::Find(small_, {}).empty());
}
}  // namespace
