/*
 * Builds a one-line JSON record from the HUD singleton and the static session values, and cuts the
 * wall-clock field back out of such a line. Both functions are static and keep no state, so the
 * record shows whatever the HUD and the clock hold at the call.
 */
#include "match/MatchSummary.h"

#include <cstdio>
#include <string>

#include "match/HudMenuManager.h"
#include "platform/core/Time.h"
#include "state/MConstants.h"

std::string MatchSummary::Json(int frames, double wallSeconds) {
  const HudMenuManager* hud = HudMenuManager::instance.get();
  const char* outcome = "none";
  // Until the results are up, or without a HUD, the outcome stays "none", whatever the win flag
  // holds.
  if (hud && hud->isResultsShown()) outcome = MConstants::isPlayerWin ? "won" : "lost";
  // What was played: free driving has no level number, and the missions are
  // driven without a ball (free driving has one, of the session's variant).
  const MConstants::GAME_MODES mode = MConstants::CurrentGameMode;
  // Level and ball go into the format without quotes around them, so that a missing one is a JSON
  // null and not the text "null"; a ball name therefore brings its own quotes.
  const std::string level =
      mode == MConstants::GAME_MODES::FREE ? "null" : std::to_string(MConstants::CurrentLevelNumber);
  const std::string ball = mode == MConstants::GAME_MODES::LEVEL
                               ? "null"
                               : "\"" + std::string(MConstants::BallName(MConstants::MagnetMode)) + "\"";
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"mode\":\"%s\",\"level\":%s,\"ball\":%s,\"outcome\":\"%s\",\"player_score\":%d,"
                "\"opponent_score\":%d,\"kills\":%d,\"game_time\":%.3f,\"frames\":%d,\"wall_time\":%.3f}",
                MConstants::ModeName(mode), level.c_str(), ball.c_str(), outcome, hud ? hud->playerScore : 0,
                hud ? hud->opponentScore : 0, hud ? hud->TotalEnemiesKilled : 0, Time::timeAsDouble(), frames,
                wallSeconds);
  return line;
}

std::string MatchSummary::WithoutWallTime(const std::string& json) {
  const size_t at = json.find(",\"wall_time\":");
  if (at == std::string::npos) return json;
  // The search starts past the field's own leading comma, or it would stop there at once. With the
  // field last it stops at the brace: {"frames":9,"wall_time":1.250} becomes {"frames":9}.
  const size_t end = json.find_first_of(",}", at + 1);
  return json.substr(0, at) + (end == std::string::npos ? "" : json.substr(end));
}
