// The game's desktop icon as a scene: the Rookie on its turntable under the
// day sky, seen from the front corner. `kickdrive --screen icon --size 256x256
// --screenshot icon.png` draws it, cut to a disc, at any size; the build
// makes the installed icons that way.
#pragma once

inline constexpr const char* kIconSceneName = "Icon";

void BuildIconScene();
