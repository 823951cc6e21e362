#pragma once
// The game on a real desktop: a window, the keyboard and gamepads, the beeper's sound,
// real time. SDL stays behind this header, so the program's main sees only a Host.

#include <filesystem>
#include <functional>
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

  // With no display ("no display found" when SDL can offer only a pretend display that
  // nobody asked for, SDL_VIDEODRIVER unset) or no window, nobody would see the start-up's
  // texts nor answer its key wait: it throws pc98::Quit (NoDisplay), and
  // display_failure() tells why.
  std::string open_display() override;
  const std::string& display_failure() const { return display_failure_; }
  void close_display() override;
  pc98::Micros now() const override;
  // Pumps events, feeds the sound, and presents changed frames at the display's rate.
  // Throws pc98::Quit once the window is closed or SIGINT or SIGTERM came.
  void wait(pc98::Micros deadline, bool until_key) override;
  // Feeds the sound and looks at the events, as a wait would, without waiting.
  void keep_going() override;
  // A switch-off goes to the sound device at once: see Desktop::beeper_switched.
  void beeper_switched() override;
  int spare_threads() const override;
  // Ends the window's key wait from any thread (an SDL event of the game's own).
  std::function<void()> waker() override;
  // Whether the sound device is open now: it opens for a sound and closes after 2 s of
  // silence (what the sound probe waits for).
  bool sound_open() const;
  // Whether the open device's stream runs: an event handed over now gets its place at
  // once (before the stream's first buffers it waits for them).
  bool sound_running() const;
  pc98::TimeOfDay time_of_day(pc98::Micros t) const override;
  void console_written(std::string_view utf8) override;
  // The game's files in the current folder.
  pc98::Storage& storage() override { return storage_in_use_ ? *storage_in_use_ : storage_; }
  // The game's files kept elsewhere from now on (a watched replay writes nothing).
  void use_storage(pc98::Storage& other) { storage_in_use_ = &other; }

  // A replay is watched: the machine's playback types the game's keys, and the player's
  // keys only pause and go on (Space), step one key while paused (.) or stop (Esc).
  void watch_replay();

 private:
  struct Desktop;  // the window, the devices and their events: everything SDL
  std::unique_ptr<Desktop> desktop_;
  std::string display_failure_;
  PosixStorage storage_;
  pc98::Storage* storage_in_use_ = nullptr;
};

}  // namespace torikago::host
