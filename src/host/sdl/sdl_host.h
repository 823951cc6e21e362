#pragma once
// The game on a real desktop: a window, the keyboard and gamepads, the beeper's sound,
// real time. SDL stays behind this header, so the program's main sees only a Host.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/posix/posix_storage.h"
#include "host/sdl/settings.h"
#include "pc98/host.h"

namespace torikago::host {

class SdlHost final : public pc98::Host {
 public:
  SdlHost();
  // Starts from the player's settings and, when settings_file is given, writes them back
  // there whenever the player changes the sound level, full screen or the window's scale.
  SdlHost(Settings settings, std::filesystem::path settings_file);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // "no display found" when SDL can offer only a pretend display that nobody asked for
  // (SDL_VIDEODRIVER unset); then the texts go to standard error.
  std::string open_display() override;
  void close_display() override;
  pc98::Micros now() const override;
  // Pumps events, feeds the sound, and presents changed frames at the display's rate.
  // Throws pc98::Quit once the window is closed or SIGINT or SIGTERM came.
  void wait(pc98::Micros deadline, bool until_key) override;
  pc98::TimeOfDay time_of_day(pc98::Micros t) const override;
  void console_written(std::string_view utf8) override;
  // The game's files in the current folder.
  pc98::Storage& storage() override { return storage_; }

 private:
  struct Desktop;  // the window, the devices and their events: everything SDL
  std::unique_ptr<Desktop> desktop_;
  PosixStorage storage_;
};

}  // namespace torikago::host
