// Named operations with and without a bound argument, called directly, from
// timed calls, from UI controls and from animation events; cancelling and
// asking after timed calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RuntimeFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiEvent.h"

namespace {

enum class Screen { Main, Garage, Shop };

class LevelButton : public Component {
 public:
  int levelID = 0;
};

// A menu with one operation of each kind; `last` records what was called with what.
class Menu : public Component {
 public:
  void Refresh() { last = "Refresh"; }
  void SelectVehicle(int index) { last = "SelectVehicle " + std::to_string(index); }
  void showMenu(Screen screen) { last = "showMenu " + std::to_string(static_cast<int>(screen)); }
  void ToggleSound(bool on) { last = std::string("ToggleSound ") + (on ? "on" : "off"); }
  void SetAlpha(float alpha) { last = "SetAlpha " + std::to_string(alpha).substr(0, 4); }
  void onLevelClick(LevelButton* button) { last = "onLevelClick " + (button ? std::to_string(button->levelID) : "null"); }
  void Tick() { ++ticks; }
  void StopTicking() {
    ++ticks;
    CancelInvoke("StopTicking");  // a repeating call that ends itself
  }
  const OperationTable& operations() const override {
    static const OperationTable table = OperationTable::Of<Menu>({
        {"Refresh", &Menu::Refresh},
        {"SelectVehicle", &Menu::SelectVehicle},
        {"showMenu", &Menu::showMenu},
        {"ToggleSound", &Menu::ToggleSound},
        {"SetAlpha", &Menu::SetAlpha},
        {"onLevelClick", &Menu::onLevelClick},
        {"Tick", &Menu::Tick},
        {"StopTicking", &Menu::StopTicking},
    });
    return table;
  }

  std::string last;
  int ticks = 0;
};

class OperationTableTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    menu = &GameObject::Create("Menu").AddComponent<Menu>();
    button = &GameObject::Create("Level 7").AddComponent<LevelButton>();
    button->levelID = 7;
  }
  Menu* menu = nullptr;
  LevelButton* button = nullptr;
};

TEST_F(OperationTableTest, AnOperationRunsOnlyWithTheArgumentItTakes) {
  GameObject& notAButton = GameObject::Create("Plain");
  struct Case {
    const char* operation;
    OperationArgument argument;
    const char* expected;  // what the menu records; nullptr when the call is refused
    const char* logged;    // part of the message of a refused call
  } cases[] = {
      {"Refresh", {}, "Refresh", nullptr},
      {"SelectVehicle", 2, "SelectVehicle 2", nullptr},
      {"showMenu", Screen::Shop, "showMenu 2", nullptr},
      {"ToggleSound", false, "ToggleSound off", nullptr},
      {"SetAlpha", 0.5f, "SetAlpha 0.50", nullptr},
      {"onLevelClick", OperationArgument(*button), "onLevelClick 7", nullptr},
      {"Refresh", 3, nullptr, "operation 'Refresh' of 'Menu' takes no argument, not an int"},
      {"SelectVehicle", {}, nullptr, "takes an int, not no argument"},
      {"SelectVehicle", true, nullptr, "takes an int, not a bool"},
      {"SetAlpha", 1, nullptr, "takes a float, not an int"},
      {"onLevelClick", OperationArgument(notAButton), nullptr, "takes an object, not an object of another class"},
      {"NoSuch", 1, nullptr, "'Menu' has no operation named 'NoSuch'"},
  };
  for (const Case& c : cases) {
    menu->last.clear();
    log.clear();
    EXPECT_EQ(menu->CallOperation(c.operation, c.argument), c.expected != nullptr) << c.operation;
    EXPECT_EQ(menu->last, c.expected ? c.expected : "") << c.operation;
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << c.operation << ": " << (log.empty() ? "" : log[0]);
    }
  }

  // An object destroyed after binding arrives as null.
  const OperationArgument bound(*button);
  Destroy(button->gameObject());
  Frames(1);
  EXPECT_TRUE(menu->CallOperation("onLevelClick", bound));
  EXPECT_EQ(menu->last, "onLevelClick null");
}

TEST_F(OperationTableTest, TimedCallsCanBeCancelledAndAskedAfter) {
  Menu& other = GameObject::Create("Other").AddComponent<Menu>();
  EXPECT_FALSE(menu->IsInvoking());
  menu->Invoke("Refresh", 1.0f);
  menu->InvokeRepeating("Tick", 0.0f, 0.1f);
  other.Invoke("Refresh", 1.0f);
  EXPECT_TRUE(menu->IsInvoking());
  EXPECT_TRUE(menu->IsInvoking("Tick"));
  EXPECT_FALSE(menu->IsInvoking("SetAlpha"));

  // By name: only that operation of this component.
  menu->CancelInvoke("Refresh");
  EXPECT_FALSE(menu->IsInvoking("Refresh"));
  EXPECT_TRUE(menu->IsInvoking("Tick"));
  EXPECT_TRUE(other.IsInvoking("Refresh"));
  Frames(70);  // about 1.17 s
  EXPECT_EQ(menu->last, "");
  EXPECT_EQ(other.last, "Refresh");
  EXPECT_GE(menu->ticks, 11);

  // All of this component's calls; a repeating call ended from inside itself runs once.
  menu->CancelInvoke();
  EXPECT_FALSE(menu->IsInvoking());
  const int ticks = menu->ticks;
  menu->InvokeRepeating("StopTicking", 0.0f, 0.05f);
  Frames(30);
  EXPECT_EQ(menu->ticks, ticks + 1);
  EXPECT_FALSE(menu->IsInvoking());
  EXPECT_EQ(Runtime::Get().pendingTimedCalls(), 0u);

  // A timed call carries no argument, so an operation that takes one is refused.
  menu->Invoke("SelectVehicle", 0.1f);
  EXPECT_TRUE(Logged("Invoke: operation 'SelectVehicle' of 'Menu' takes an int, not no argument"));
  EXPECT_FALSE(menu->IsInvoking());
}

TEST_F(OperationTableTest, ControlsCallWithTheBoundArgumentOrTheirNewValue) {
  UiEvent<> click;
  click.AddOperation(*menu, "SelectVehicle", 2);
  click.Invoke();
  EXPECT_EQ(menu->last, "SelectVehicle 2");
  click = {};
  click.AddOperation(*menu, "onLevelClick", *button);
  click.Invoke();
  EXPECT_EQ(menu->last, "onLevelClick 7");

  // Unbound, a toggle passes its state and a slider its value; an operation
  // without a parameter ignores them; a bound argument wins.
  UiEvent<bool> toggled;
  toggled.AddOperation(*menu, "ToggleSound");
  toggled.Invoke(true);
  EXPECT_EQ(menu->last, "ToggleSound on");
  UiEvent<float> slid;
  slid.AddOperation(*menu, "SetAlpha");
  slid.Invoke(0.25f);
  EXPECT_EQ(menu->last, "SetAlpha 0.25");
  slid = {};
  slid.AddOperation(*menu, "Refresh");
  slid.Invoke(0.75f);
  EXPECT_EQ(menu->last, "Refresh");
  slid = {};
  slid.AddOperation(*menu, "SetAlpha", 1.0f);
  slid.Invoke(0.75f);
  EXPECT_EQ(menu->last, "SetAlpha 1.00");
}

TEST_F(OperationTableTest, AnimationEventsCallWithTheirArgument) {
  AnimationClip clip{.length = 1.0f,
                     .loop = false,
                     .events = {{.time = 0.2f, .operation = "SelectVehicle", .argument = 4},
                                {.time = 0.4f, .operation = "SetAlpha", .argument = true}}};
  Runtime::Get().BeginBatch();
  menu->gameObject().AddComponent<Animator>(
      std::make_shared<AnimatorController>(AnimatorController{.states = {{.name = "Play", .clip = clip}}}));
  Runtime::Get().EndBatch();
  Frames(18);  // 0.3 s
  EXPECT_EQ(menu->last, "SelectVehicle 4");
  Frames(12);
  EXPECT_EQ(menu->last, "SelectVehicle 4");
  EXPECT_TRUE(Logged("takes a float, not a bool"));
}

}  // namespace
