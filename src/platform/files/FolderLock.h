// Holds a folder's lock file (".lock" in it) locked with flock for as long as
// it lives. One running game holds its data folder this way from its start:
// a second game on the same folder finds the lock taken and plays without
// saving, so neither overwrites the other's progress. Taking the lock never
// waits, so no frame ever stalls on it. The lock goes with the process, so a
// crashed holder never blocks the next start.
//
// The lock file is a regular file of mode 0600 (one left 0644 by an earlier
// release is made 0600 when it is taken). Anything else at its name (a
// link, a FIFO, a folder) is put aside as ".lock.unusable" (".2", ... when
// taken) and a new lock file is made, so nothing planted there turns saving
// off.
#pragma once

#include <string>

class FolderLock {
 public:
  static constexpr const char* kFileName = ".lock";

  /// Held: this lock holds the folder. Busy: another process holds it.
  /// Failed: the lock file could not be made or locked (`error` says why).
  enum class Result { Held, Busy, Failed };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Takes the lock of `folder` if it is free, without waiting.
  Result TryAcquire(const std::string& folder, std::string& error);
  /// Lets the lock go (as the destructor does).
  void Release();

 private:
  int fd_ = -1;
};
