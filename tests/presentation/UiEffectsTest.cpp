// The UI effects: blinking, the typewriter, faded panels, the depth stack,
// the loading bar, the steering animation and the self-deactivating timer.
#include <gtest/gtest.h>

#include <memory>

#include "RuntimeFixture.h"
#include "combat/ObjectPool.h"
#include "platform/anim/Animator.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ControlButton.h"
#include "presentation/BlinkImage.h"
#include "presentation/BlinkText.h"
#include "presentation/DepthUIScript.h"
#include "presentation/LeftRightAnimation.h"
#include "presentation/Loading.h"
#include "presentation/ScreenSpaceCanvasScript.h"
#include "presentation/SelfDeactivator.h"
#include "presentation/UITextTypeWriter.h"

namespace {
class UiEffectsTest : public RuntimeFixture {
 protected:
  static void GameSeconds(double s) { RunGameSeconds(s); }
};

// The image and the label blink side by side from one object, so both components are held to the
// same timing. Each time checked keeps clear of the switch at about 0.333 s: 0.25 s is still
// inside the first shown phase, 0.35 s is past it.
TEST_F(UiEffectsTest, BlinkingShowsFirstForAThirdOfASecondAndRestartsShownOnEveryActivation) {
  GameObject& holder = GameObject::Create("Blinker");
  Image& image = holder.AddComponent<Image>();
  Text& label = holder.AddComponent<Text>();
  holder.AddComponent<BlinkImage>().flashingText = image;
  holder.AddComponent<BlinkText>().flashingText = label;
  Frames(1);
  GameSeconds(0.25);
  EXPECT_TRUE(image.enabled());
  EXPECT_TRUE(label.enabled());
  GameSeconds(0.1);
  EXPECT_FALSE(image.enabled());
  EXPECT_FALSE(label.enabled());
  // Switched off in the hidden phase on purpose: the next activation must undo that state at once,
  // before a frame runs.
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_TRUE(image.enabled()) << "a new sequence starts with the element shown";
  GameSeconds(0.25);
  EXPECT_TRUE(label.enabled());
}

TEST_F(UiEffectsTest, TheTypewriterTypesOneCharacterEveryThreeHundredthsAndRestartsWithTheWholeText) {
  GameObject& holder = GameObject::Create("Mission");
  Text& label = holder.AddComponent<Text>();
  label.text = "0123456789";
  UITextTypeWriter& writer = holder.AddComponent<UITextTypeWriter>();
  Frames(1);
  // The first character appears within the call itself, without waiting for an interval.
  writer.StartTypeWriter();
  EXPECT_EQ(label.text, "0");
  // At 0.03 s a character, 0.1 s adds about three to the first. The bounds stay loose, more than
  // one and fewer than ten, because the exact count depends on how the frames fall.
  GameSeconds(0.1);
  EXPECT_LT(label.text.size(), 10u);
  EXPECT_GT(label.text.size(), 1u);

  // The label holds only the first few characters now, so a restart that took its story from the
  // label would lose the rest. That is why story() is compared as well as the visible text.
  writer.StartTypeWriter();  // while half typed: the mission text must not be garbled
  EXPECT_EQ(label.text, "0");
  EXPECT_EQ(writer.story(), "0123456789");
  // Nine characters remain after the first, which takes 9 x 0.03 = 0.27 s; 0.35 s leaves room for
  // frame rounding.
  GameSeconds(0.35);
  EXPECT_EQ(label.text, "0123456789");
  EXPECT_FALSE(writer.isTyping());

  // Switched off half way, the label keeps the whole text for the next start.
  writer.StartTypeWriter();
  GameSeconds(0.1);
  holder.SetActive(false);
  EXPECT_EQ(label.text, "0123456789");
}

TEST_F(UiEffectsTest, SetAlphaFadesAPanelThatWasInactiveWhenTheSceneStartedAndShowsItExactlyAboveZero) {
  GameObject& panel = GameObject::Create("Panel");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  DepthUIScript& depth = panel.AddComponent<DepthUIScript>();
  // Deactivated before the first frame, so no frame ever runs with the panel active before
  // SetAlpha is called. SetAlpha must reach the CanvasGroup without relying on such a frame.
  panel.SetActive(false);
  Frames(1);
  depth.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_TRUE(panel.activeSelf());
  // The same operation called by name, which must report that it was found. An alpha of exactly 0
  // switches the panel off, while 0.5 above switched it on.
  EXPECT_TRUE(depth.CallOperation("SetAlpha", 0.0f));
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(UiEffectsTest, TheDepthStackDrawsTheDeepestPanelLast) {
  GameObject& canvas = GameObject::Create("Canvas");
  ScreenSpaceCanvasScript& stack = canvas.AddComponent<ScreenSpaceCanvasScript>();
  // Neither ascending nor descending, so the order in which the panels are created or added cannot
  // pass for a sorted one.
  const float depths[] = {3, 1, 2};
  GameObject* panels[3];
  for (int i = 0; i < 3; ++i) {
    panels[i] = &GameObject::Create("Panel" + std::to_string(i), &canvas.transform());
    panels[i]->AddComponent<DepthUIScript>().depth = depths[i];
    stack.CallOperation("AddToCanvas", panels[i]);
  }
  stack.AddToCanvas(&canvas);  // no panel there: logged, not added
  EXPECT_TRUE(Logged("AddToCanvas needs an object with a DepthUIScript"));
  // The sibling order is read only after frames have run. Depths 3, 1, 2 must end at indices 2, 0,
  // 1: the smallest depth comes first, and the largest comes last, where it is drawn over its
  // siblings.
  Frames(2);
  EXPECT_EQ(panels[1]->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(panels[2]->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(panels[0]->transform().GetSiblingIndex(), 2);
}

TEST_F(UiEffectsTest, TheLoadingBarFollowsTheProgress) {
  GameObject& bar = GameObject::Create("Bar");
  Loading& loading = bar.AddComponent<Loading>();
  loading.fillBar = bar.AddComponent<Image>();
  // The value reaches the image's fill unchanged, with no frame needed in between.
  loading.CallOperation("OnValueUpdate", 0.4f);
  EXPECT_FLOAT_EQ(loading.fillBar->fillAmount, 0.4f);
}

TEST_F(UiEffectsTest, TheSteeringAnimationShowsLeftWhenBothTurnButtonsAreHeld) {
  GameObject& controlsObject = GameObject::Create("Controls");
  CarControls& controls = controlsObject.AddComponent<CarControls>();
  ControlButton& left = GameObject::Create("Left", &controlsObject.transform()).AddComponent<ControlButton>();
  ControlButton& right = GameObject::Create("Right", &controlsObject.transform()).AddComponent<ControlButton>();
  controls.leftButton = left;
  controls.rightButton = right;
  // The animator needs all three flags declared here, since the test reads each of them back by
  // name.
  auto controller = std::make_shared<AnimatorController>();
  for (const char* p : {"leftturn", "rightturn", "ideal"}) controller->parameters.push_back({p});
  GameObject& driver = GameObject::Create("Driver");
  Animator& animator = driver.AddComponent<Animator>(controller);
  driver.AddComponent<LeftRightAnimation>();
  Frames(1);

  struct Case {
    float left, right;
    // The one flag that must be true; the other two must be false. An input of 0.5 already counts
    // as held, and left wins when both are 1.
    const char* shown;
  } cases[] = {{0, 0, "ideal"}, {1, 0, "leftturn"}, {0, 0.5f, "rightturn"}, {1, 1, "leftturn"}};
  for (const Case& c : cases) {
    left.input = c.left;
    right.input = c.right;
    // Called directly, so no frame passes between setting the inputs and reading the flags. The
    // cases share one animator, so each update must also clear the flag the previous case left
    // set.
    driver.GetComponent<LeftRightAnimation>()->Update();
    for (const char* p : {"leftturn", "rightturn", "ideal"})
      EXPECT_EQ(animator.GetBool(p), std::string(p) == c.shown) << c.left << " " << c.right << " " << p;
  }
}

TEST_F(UiEffectsTest, ASelfDeactivatorSwitchedOffEarlyDoesNotCutItsNextActivationShort) {
  GameObject& effect = GameObject::Create("Effect");
  SelfDeactivator& timer = effect.AddComponent<SelfDeactivator>();
  timer.timeToDecative = 1.0f;
  Frames(1);
  // 0.6 s of the 1 s delay. If this call outlived the deactivation, it would fire 0.4 s into the
  // second activation, before the check at 0.6 s.
  GameSeconds(0.6);
  effect.SetActive(false);
  EXPECT_FALSE(timer.IsInvoking("DeactiveSelf"));
  effect.SetActive(true);
  GameSeconds(0.6);
  EXPECT_TRUE(effect.activeSelf()) << "the call of the first activation was cancelled";
  // Now 1.1 s into the second activation, just past its own full delay.
  GameSeconds(0.5);
  EXPECT_FALSE(effect.activeSelf());
}

TEST_F(UiEffectsTest, APooledSelfDeactivatorGoesBackToThePoolOnce) {
  const Prefab& hit = Prefab::Register("UiEffectsTestHit", [](GameObject& root) {
    SelfDeactivator& timer = root.AddComponent<SelfDeactivator>();
    timer.timeToDecative = 0.5f;
    timer.isDeactiveByPooling = true;
  });
  GameObject& poolObject = GameObject::Create("Pool");
  ObjectPool& pool = poolObject.AddComponent<ObjectPool>();
  // The two lists are matched by index: one instance of the prefab at index 0 is buffered, and its
  // idle instances sit in pooledObjects[0].
  pool.objectPrefabs = {&hit};
  pool.amountToBuffer = {1};
  Frames(2);
  GameObject* effect = pool.GetObjectForType("UiEffectsTestHit", true);
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->activeSelf());
  GameSeconds(0.6);
  EXPECT_FALSE(effect->activeSelf()) << "returned to the pool, which keeps idle objects inactive";
  // A second return of the same object would make this 2, and the pool could then hand one object
  // to two users.
  EXPECT_EQ(pool.pooledObjects[0].size(), 1u);
  EXPECT_EQ(pool.GetObjectForType("UiEffectsTestHit", true), effect);
}
}  // namespace
