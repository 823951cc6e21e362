#pragma once
// SIGINT and SIGTERM end the game from any wait, at once, however long the wait. The two
// signals are blocked in every thread (SDL's own threads inherit the mask) and taken by
// one watcher thread (through a signalfd), which pushes SDL_QUIT: that wakes the event loop from
// its sleep, where a handler's flag would be seen only at the next look at the queue.

#include <signal.h>

#include <atomic>
#include <thread>

namespace torikago::host {

class SignalWatch {
 public:
  SignalWatch() = default;
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  ~SignalWatch() { stop(); }

  // Blocks the two signals in the calling thread; call before SDL starts its threads.
  void block();
  // Starts the watcher: from now on a signal pushes SDL_QUIT while window_up is set, and
  // ends the process as the signal's default would otherwise (the texts on a terminal).
  void start();
  // Ends the watcher and gives the signals back their default handling.
  void stop();

  void set_window_up(bool up) { window_up_.store(up); }

 private:
  void watch();
  void close_fds();

  sigset_t set_{};
  sigset_t saved_{};
  bool blocked_ = false;
  int signal_fd_ = -1;
  int stop_fd_ = -1;  // an eventfd: written once to end the watcher
  std::atomic<bool> window_up_{false};
  std::thread watcher_;
};

}  // namespace torikago::host
