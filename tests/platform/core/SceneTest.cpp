// Scene loads: what is destroyed, what survives, and background loads.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace {
// Registers two small scenes before each test, then looks objects up by name to see what a load
// removed, kept or made. A component on the scenery counts destructions in a static, which SetUp
// zeroes because it outlives a test. Deferred and background loads take effect as frames run, so
// the checks depend on the exact number of frames between them.
class Marker : public Component {
 public:
  void OnDestroy() override { ++destroyed; }
  static inline int destroyed = 0;
};

class SceneTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Marker::destroyed = 0;
    SceneManager::Register("First", [] {
      GameObject::Create("scenery").AddComponent<Marker>();
      auto& service = GameObject::Create("service");
      // Only the parent is marked as surviving, so this child shows that the mark covers the tree
      // below it.
      GameObject::Create("service part", &service.transform());
      DontDestroyOnLoad(service);
    });
    SceneManager::Register("Second", [] { GameObject::Create("second scenery"); });
  }
};

TEST_F(SceneTest, LoadDestroysAllButSurvivingObjectsAtFrameEnd) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  SceneManager::LoadScene("Second");
  EXPECT_NE(GameObject::Find("scenery"), nullptr) << "the load waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(GameObject::Find("scenery"), nullptr);
  EXPECT_EQ(Marker::destroyed, 1);
  EXPECT_NE(GameObject::Find("service"), nullptr);
  EXPECT_NE(GameObject::Find("service part"), nullptr) << "a survivor keeps its whole tree";
  EXPECT_NE(GameObject::Find("second scenery"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");

  // Loading the first scene again makes a second service; the first one stays.
  SceneManager::LoadScene("First");
  Frames(1);
  EXPECT_EQ(GameObject::Find("second scenery"), nullptr);
  int services = 0;
  // Counts by name, as a lookup would show only one of them: the survivor of the first load plus
  // the one just made gives 2.
  for (GameObject* o : Runtime::Get().objects()) services += o->name == "service";
  EXPECT_EQ(services, 2);
}

TEST_F(SceneTest, UnknownSceneLogsAndLoadsNothing) {
  SceneManager::LoadSceneNow("First");
  SceneManager::LoadScene("Nowhere");
  Frames(1);
  EXPECT_TRUE(Logged("no scene named 'Nowhere'"));
  EXPECT_NE(GameObject::Find("scenery"), nullptr);
  // An unknown name gives an operation that is already done, so a caller polling isDone() does not
  // wait forever.
  EXPECT_TRUE(SceneManager::LoadSceneAsync("Nowhere").isDone());
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverFollowingFrames) {
  SceneManager::LoadSceneNow("First");
  AsyncOperation load = SceneManager::LoadSceneAsync("Second");
  EXPECT_FLOAT_EQ(load.progress(), 0.0f);
  EXPECT_FALSE(load.isDone());
  // The first frame only moves the progress on and leaves the old scene standing; the second swaps
  // the scenes.
  Frames(1);
  EXPECT_GT(load.progress(), 0.0f);
  EXPECT_LT(load.progress(), 1.0f);
  EXPECT_NE(GameObject::Find("scenery"), nullptr);
  Frames(1);
  EXPECT_TRUE(load.isDone());
  EXPECT_FLOAT_EQ(load.progress(), 1.0f);
  EXPECT_NE(GameObject::Find("second scenery"), nullptr);
  EXPECT_EQ(GameObject::Find("scenery"), nullptr);
}
}  // namespace
