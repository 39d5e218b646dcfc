// Holds a folder's lock file (".lock" in it) locked with flock for as long as
// it lives, so that two processes, or two threads, never change the folder's
// saved files at the same time: a save, or moving a broken file aside, runs
// whole before the next one starts. The lock goes with the process, so a
// crashed holder never blocks the next start.
#pragma once

#include <string>

class FolderLock {
 public:
  static constexpr const char* kFileName = ".lock";
  /// How long Acquire waits for another holder before it gives up.
  static constexpr double kWaitSeconds = 5.0;

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Waits for and takes the lock of `folder`; false with the reason otherwise.
  bool Acquire(const std::string& folder, std::string& error);

 private:
  int fd_ = -1;
};
