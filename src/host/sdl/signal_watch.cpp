#include "host/sdl/signal_watch.h"

#include <SDL.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdint>

namespace torikago::host {

void SignalWatch::block() {
  if (blocked_) return;
  sigemptyset(&set_);
  for (int sig : {SIGINT, SIGTERM}) {
    // A signal the game was started ignoring (in the background of a script, under
    // nohup) stays ignored: a blocked one would be queued for the watcher instead.
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (now.sa_handler != SIG_IGN) sigaddset(&set_, sig);
  }
  pthread_sigmask(SIG_BLOCK, &set_, &saved_);
  blocked_ = true;
}

void SignalWatch::start() {
  if (!blocked_ || watcher_.joinable()) return;
  signal_fd_ = signalfd(-1, &set_, SFD_CLOEXEC);
  stop_fd_ = eventfd(0, EFD_CLOEXEC);
  if (signal_fd_ < 0 || stop_fd_ < 0) {
    close_fds();
    return;
  }
  watcher_ = std::thread([this] { watch(); });
}

void SignalWatch::watch() {
  pollfd fds[2] = {{signal_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return;
    signalfd_siginfo info{};
    if (read(signal_fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
    if (window_up_.load()) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      continue;
    }
    // No window to close: the signal's own default, which ends the process.
    const int sig = static_cast<int>(info.ssi_signo);
    signal(sig, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &set_, nullptr);
    raise(sig);
  }
}

void SignalWatch::stop() {
  if (watcher_.joinable()) {
    const std::uint64_t one = 1;
    if (write(stop_fd_, &one, sizeof one) == static_cast<ssize_t>(sizeof one))
      watcher_.join();
    else
      watcher_.detach();
  }
  close_fds();
  if (blocked_) {
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    blocked_ = false;
  }
}

void SignalWatch::close_fds() {
  if (signal_fd_ >= 0) ::close(signal_fd_);
  if (stop_fd_ >= 0) ::close(stop_fd_);
  signal_fd_ = stop_fd_ = -1;
}

}  // namespace torikago::host
