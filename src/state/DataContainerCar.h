// Scene data: one car of the profile template, copied into a new profile.
#pragma once

struct DataContainerCar {
  int ID = 0;
  int UnlockPrice = 0;
  int UpgradePrice = 0;
  int UpgradeLevel = 0;
  float Speed = 0;
  float Acceleration = 0;
  float Control = 0;
  float N2O = 0;
  bool isLocked = false;
  bool isFullyUpgraded = false;
};
