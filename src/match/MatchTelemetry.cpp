/*
 * Turns the live state of the HUD, the ball and the player's car into rows on a fixed time grid
 * and into marks for rises in the score and kill counts. Begin clears the series, Sample follows
 * each frame and Finish adds the closing row; all three work on one object shared through
 * Current(). The rows can then be written as CSV, while the marks have their own short text form
 * that can be read back.
 */
#include "match/MatchTelemetry.h"

#include <charconv>
#include <cstdio>
#include <span>
#include <tuple>

#include "match/HudMenuManager.h"
#include "match/LevelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/files/AtomicFile.h"
#include "platform/vehicle/CarController.h"

namespace {
char KindLetter(MatchTelemetry::MarkKind kind) {
  switch (kind) {
    case MatchTelemetry::MarkKind::PlayerGoal: return 'g';
    case MatchTelemetry::MarkKind::OpponentGoal: return 'o';
    case MatchTelemetry::MarkKind::Kill: return 'k';
  }
  // Reached only by a value outside the enumerators.
  return 'g';
}
}  // namespace

MatchTelemetry& MatchTelemetry::Current() {
  static MatchTelemetry series;
  return series;
}

void MatchTelemetry::Begin(double startTime) {
  rows_.clear();
  marks_.clear();
  startTime_ = startTime;
  nextRow_ = 0;
  // The counts to compare with go back to zero, so a score already standing at the first sample is
  // marked there.
  last_ = {};
}

// Whatever is absent, be it the HUD, the ball, the car or its controller, leaves its fields at
// zero, so a row can be taken at any moment.
MatchTelemetry::Row MatchTelemetry::Now() const {
  Row row;
  row.time = Time::timeAsDouble();
  if (const HudMenuManager* hud = HudMenuManager::instance.get()) {
    row.health = hud->currentHealth;
    row.playerScore = hud->playerScore;
    row.opponentScore = hud->opponentScore;
    row.kills = hud->TotalEnemiesKilled;
  }
  if (const LevelsManager* levels = LevelsManager::instance.get()) {
    if (const GameObject* ball = levels->RocketBall.get()) row.ball = ball->transform().position();
    if (const GameObject* player = levels->player.get()) {
      row.car = player->transform().position();
      if (const CarController* car = player->GetComponent<CarController>()) row.speed = car->speed();
    }
  }
  return row;
}

void MatchTelemetry::Sample(size_t frame) {
  const Row now = Now();
  // One mark for each point gained since the last sample: a kill count going from 1 to 3 gives two
  // marks with the same time and frame. A count that falls gives none.
  for (auto [before, after, kind] : {std::tuple{last_.playerScore, now.playerScore, MarkKind::PlayerGoal},
                                     {last_.opponentScore, now.opponentScore, MarkKind::OpponentGoal},
                                     {last_.kills, now.kills, MarkKind::Kill}})
    for (int i = before; i < after; ++i) marks_.push_back({now.time, frame, kind});
  last_ = now;
  // A row per 0.1 s of game time: each one the first state at or after its time.
  while (now.time + 1e-9 >= startTime_ + static_cast<double>(nextRow_) * kSampleSeconds) {
    // A long frame fills several rows with the same state. With a start of 0, a step from 0.05 to
    // 0.32 adds the rows 0.1, 0.2 and 0.3. Each time is worked out from the row's index, so
    // rounding does not add up, and the 1e-9 keeps a tiny rounding error from delaying a row by a
    // frame.
    rows_.push_back(now);
    rows_.back().time = startTime_ + static_cast<double>(nextRow_) * kSampleSeconds;
    ++nextRow_;
  }
}

void MatchTelemetry::Finish() {
  const Row now = Now();
  // A grid row that falls on the closing moment gives way to the closing row, so no time appears
  // twice. Marks are not looked for here; they come from Sample alone.
  if (!rows_.empty() && rows_.back().time + 1e-9 >= now.time) rows_.pop_back();
  rows_.push_back(now);
}

std::string MatchTelemetry::Csv() const {
  std::string csv = "time,speed,health,player_score,opponent_score,kills,ball_x,ball_y,ball_z,car_x,car_y,car_z\n";
  char line[256];
  for (const Row& r : rows_) {
    std::snprintf(line, sizeof line, "%.3f,%.2f,%.1f,%d,%d,%d,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f\n", r.time, r.speed,
                  r.health, r.playerScore, r.opponentScore, r.kills, r.ball.x, r.ball.y, r.ball.z, r.car.x, r.car.y,
                  r.car.z);
    csv += line;
  }
  return csv;
}

bool MatchTelemetry::WriteCsv(const std::string& path, std::string& error) const {
  const std::string csv = Csv();
  return AtomicFile::Replace(path, std::span(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()), error);
}

std::string MatchTelemetry::MarksText(const std::vector<Mark>& marks) {
  std::string text;
  for (const Mark& m : marks) text += (text.empty() ? "" : " ") + std::to_string(m.frame) + ':' + KindLetter(m.kind);
  return text;
}

// Builds the list aside, so `out` is untouched when the text is refused. An empty text is a valid
// empty list. The marks' times stay 0, and since == compares times too, a parsed mark differs from
// a sampled one taken at any other time.
bool MatchTelemetry::ParseMarks(std::string_view text, std::vector<Mark>& out) {
  std::vector<Mark> marks;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view item = text.substr(0, space);
    const size_t colon = item.find(':');
    // Exactly one letter must follow the colon: in "120:g" the colon is at 3 and the size is 5. A
    // doubled space gives an empty item, which fails here as well.
    if (colon == std::string_view::npos || colon + 2 != item.size()) return false;
    Mark m;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + colon, m.frame);
    // The digits must run right up to the colon; a sign, a stray character or a number too large
    // for size_t is refused.
    if (ec != std::errc() || end != item.data() + colon) return false;
    switch (item[colon + 1]) {
      case 'g': m.kind = MarkKind::PlayerGoal; break;
      case 'o': m.kind = MarkKind::OpponentGoal; break;
      case 'k': m.kind = MarkKind::Kill; break;
      default: return false;
    }
    marks.push_back(m);
    // The last item needs its own case: npos + 1 wraps to 0, and the same text would be parsed for
    // ever.
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  out = std::move(marks);
  return true;
}
