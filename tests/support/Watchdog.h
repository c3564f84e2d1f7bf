#pragma once
// Ends the test program with a message when a scope is not left in time: a read that waits for
// ever (a FIFO opened the blocking way) fails its test instead of hanging the whole run.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
  public:
    // The limit is far beyond what the guarded work takes: it catches a hang, it measures nothing.
    explicit Watchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(60));
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    std::mutex lock_;
    std::condition_variable left_;
    bool done_ = false;
    std::thread guard_;
};
