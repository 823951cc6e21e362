#pragma once
// Standard error closed for a while: the back ends that SDL tries and rejects (Wayland
// without a compositor, ALSA without a card) print their own diagnostics, and the player
// is to get one line from us instead.

#include <fcntl.h>
#include <unistd.h>

namespace torikago::host {

class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

}  // namespace torikago::host
