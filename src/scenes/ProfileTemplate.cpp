/*
 * Builds the profile controller's object and, as its child, the template a new profile starts
 * from. The template is filled first and handed to the controller last, all inside one Runtime
 * batch, so the pointer must be assigned before EndBatch lets the controller wake.
 */
#include "scenes/ProfileTemplate.h"

#include "platform/core/Runtime.h"
#include "state/PlayerData.h"
#include "state/PlayerDataController.h"

GameObject& CreatePlayerDataController() {
  Runtime::Get().BeginBatch();  // the controller must find its template set when it wakes
  GameObject& root = GameObject::Create("PlayerDataController");
  GameObject& templateObject = GameObject::Create("DefaultPlayerData", &root.transform());

  PlayerData& data = templateObject.AddComponent<PlayerData>();
  data.PlayerGold = 500;
  data.PlayerCash = 1000;
  data.TotalLevels = 15;
  // Stats against the garage's full scales: speed 220, acceleration 50,
  // control and nitro 100; five upgrades multiply them by about 1.61.
  data.CarsList = {
      {.ID = 1, .UnlockPrice = 0, .UpgradePrice = 300, .Speed = 100, .Acceleration = 20, .Control = 45, .N2O = 35},
      {.ID = 2, .UnlockPrice = 1500, .UpgradePrice = 500, .Speed = 110, .Acceleration = 22, .Control = 50, .N2O = 40,
       .isLocked = true},
      {.ID = 3, .UnlockPrice = 3000, .UpgradePrice = 800, .Speed = 120, .Acceleration = 25, .Control = 52, .N2O = 45,
       .isLocked = true},
      {.ID = 4, .UnlockPrice = 6000, .UpgradePrice = 1200, .Speed = 128, .Acceleration = 27, .Control = 56, .N2O = 52,
       .isLocked = true},
      {.ID = 5, .UnlockPrice = 10000, .UpgradePrice = 1800, .Speed = 136, .Acceleration = 30, .Control = 60,
       .N2O = 60, .isLocked = true},
  };
  // The first car and the first environment cost nothing and are open, so a new profile can play
  // at once; the others start locked at rising prices.
  data.envioronmentList = {
      {.ID = 1, .UnlockPrice = 0, .isLocked = false},
      {.ID = 2, .UnlockPrice = 2000, .isLocked = true},
      {.ID = 3, .UnlockPrice = 4000, .isLocked = true},
  };

  // The controller keeps a plain pointer to the template, which hangs under the same root, so the
  // two must stay together.
  root.AddComponent<PlayerDataController>().defaultPlayerDataObject = &templateObject;
  Runtime::Get().EndBatch();
  return root;
}
