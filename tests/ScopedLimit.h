// Lowers one resource limit of the test process for a scope: a way to make
// file operations fail for every user, root included (RLIMIT_NOFILE 0: no
// file can be opened; RLIMIT_FSIZE: writes past the size fail).
#pragma once

#include <signal.h>
#include <sys/resource.h>

class ScopedLimit {
 public:
  ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
    getrlimit(resource_, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = soft;
    setrlimit(resource_, &lowered);
    // A write past RLIMIT_FSIZE fails with EFBIG instead of ending the process.
    savedXfsz_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~ScopedLimit() {
    setrlimit(resource_, &saved_);
    signal(SIGXFSZ, savedXfsz_);
  }
  ScopedLimit(const ScopedLimit&) = delete;
  ScopedLimit& operator=(const ScopedLimit&) = delete;

 private:
  int resource_;
  rlimit saved_{};
  sighandler_t savedXfsz_;
};
