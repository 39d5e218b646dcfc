// The series of a match, sampled every 0.1 s of game time from the moment
// its scene was built, after the frame that reaches each sample: the player's speed and health, both scores, the kills,
// the ball's and the car's positions; and the moments a goal (either side)
// or a kill happened, with the frame they happened in, for the results
// graph and the replay viewer's jumps. A closing row holds the match as it
// ended, so the last row agrees with the summary.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector3.h"

class MatchTelemetry {
 public:
  static constexpr double kSampleSeconds = 0.1;

  struct Row {
    double time = 0;  // the game clock, as the summary's game_time reads it
    float speed = 0;  // the speed figure (km/h)
    float health = 0;
    int playerScore = 0, opponentScore = 0, kills = 0;
    Vector3 ball, car;
  };
  enum class MarkKind { PlayerGoal, OpponentGoal, Kill };
  struct Mark {
    double time = 0;
    size_t frame = 0;  // the match's frame it happened in, from 0
    MarkKind kind = MarkKind::PlayerGoal;
    bool operator==(const Mark&) const = default;
  };

  /// The series of the match being played or replayed (or played last):
  /// the recorder and a replay sample it, the results graph draws it.
  static MatchTelemetry& Current();

  /// Starts a new series; the match scene is built from now on.
  void Begin(double startTime);
  /// After the match's frame `frame` (from 0): rows due by now, and marks.
  void Sample(size_t frame);
  /// The closing row: the match as it stands now.
  void Finish();

  const std::vector<Row>& rows() const { return rows_; }
  const std::vector<Mark>& marks() const { return marks_; }

  /// The rows as CSV with a header line.
  std::string Csv() const;
  /// Replaces the file with the CSV atomically; false with the reason otherwise.
  bool WriteCsv(const std::string& path, std::string& error) const;
  /// Marks as text, "frame:kind frame:kind ..." (kind g, o or k), and back
  /// (without their times); false when the text is not such a list.
  static std::string MarksText(const std::vector<Mark>& marks);
  static bool ParseMarks(std::string_view text, std::vector<Mark>& out);

 private:
  Row Now() const;

  std::vector<Row> rows_;
  std::vector<Mark> marks_;
  double startTime_ = 0;
  size_t nextRow_ = 0;
  Row last_;
};
