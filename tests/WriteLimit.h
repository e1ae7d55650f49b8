#pragma once

#include <signal.h>
#include <sys/resource.h>

// A disk that takes no more bytes, for as long as this object lives: every write that
// would make a file of this process longer than `bytes` fails (EFBIG) as it would on a full
// disk, for root too. The signal such a write raises is ignored meanwhile, so the write
// only fails.
class WriteLimit {
 public:
  explicit WriteLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~WriteLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, previousSignal_);
  }
  WriteLimit(const WriteLimit&) = delete;
  WriteLimit& operator=(const WriteLimit&) = delete;

 private:
  rlimit before_{};
  sighandler_t previousSignal_ = SIG_DFL;
};
