/*
 * Starts a thread that aborts the process unless the destructor reports in time that the guarded
 * scope was left.
 */
#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

Watchdog::Watchdog(std::string what, std::chrono::seconds limit)
    : guard_([this, what = std::move(what), limit] {
          std::unique_lock<std::mutex> hold(lock_);
          // Waiting on done_ ignores spurious wake-ups and returns at once if the scope ended
          // before the wait began.
          if (left_.wait_for(hold, limit, [this] { return done_; })) return;
          std::fprintf(stderr, "%s did not end within %lld s: it hangs.\n", what.c_str(),
                       static_cast<long long>(limit.count()));
          std::fflush(stderr);
          std::abort();
      }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        done_ = true;
    }
    left_.notify_one();
    guard_.join();
}
