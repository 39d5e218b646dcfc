// Runs the kickdrive executable in a child process and collects its output.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;  // exit status, or -1 if it did not exit normally
  std::string out, err;
  bool killed = false;  // still running at the time limit, and killed
};

/// Runs build/kickdrive with these arguments (no shell) and extra environment
/// entries ("NAME=value"; "NAME=" removes a variable). KICKDRIVE_DATA_DIR
/// points at a fresh folder, removed afterwards, unless `env` sets it.
ProcessResult RunKickdrive(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
/// As RunKickdrive, for a copy of the game at `executable`.
/// With a `limitSeconds` above 0 a run that has not ended by then (a hang)
/// is killed and reported as `killed`.
ProcessResult RunProgram(const std::string& executable, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, double limitSeconds = 0);
