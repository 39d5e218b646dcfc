// The screens that end or interrupt a match, built into the HUD's empty
// screen objects: the results (outcome, stars, rewards, skip and rate offers,
// Retry, Next level, Continue), the revive prompt and the pause menu, with
// the back key that opens the pause menu.
#pragma once

struct MatchHud;
class CarControls;
class Zelk_Demo;

void BuildMatchScreens(const MatchHud& hud, CarControls& controls, Zelk_Demo& director);

/// Ends the loaded match at once with that outcome, opening its results (for screenshots).
void OpenResultsScreen(bool won);
