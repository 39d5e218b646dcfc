// Scene data: one environment of the profile template.
#pragma once

struct PlayerEnvironmentDefaultData {
  int ID = 0;
  int UnlockPrice = 0;
  bool isLocked = false;
};
