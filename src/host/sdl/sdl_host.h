#pragma once
// The game on a real desktop: a window, the keyboard and gamepads, the beeper's sound,
// real time.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/audio_out.h"
#include "host/sdl/key_map.h"
#include "host/sdl/sdl_window.h"
#include "pc98/host.h"

namespace torikago::host {

class SdlHost final : public pc98::Host {
 public:
  SdlHost();
  ~SdlHost() override;

  std::string open_display() override;
  void close_display() override;
  pc98::Micros now() const override;
  void wait(pc98::Micros deadline, bool until_key) override;
  pc98::TimeOfDay time_of_day(pc98::Micros t) const override;
  void console_written(std::string_view utf8) override;

 private:
  // Longest sleep between two looks at the event queue, so that a quit is seen promptly
  // even if no event wakes the wait.
  static constexpr pc98::Micros kMaxSleep = 50 * pc98::kMillisecond;

  void handle(const SDL_Event& e);
  void type(std::uint8_t key);
  void present_if_changed(pc98::Micros t);
  void wait_without_display(pc98::Micros deadline, bool until_key);
  [[noreturn]] void quit();

  std::chrono::steady_clock::time_point start_;
  std::chrono::system_clock::time_point wall_start_;
  bool sdl_ = false;  // SDL is initialised and must be shut down
  SdlWindow window_;
  AudioOut audio_;
  StickDirections stick_;
  std::vector<SDL_GameController*> pads_;
  std::vector<std::uint32_t> frame_;
  std::uint64_t presented_ = ~std::uint64_t{0};
  pc98::Micros next_frame_ = 0;
  bool quitting_ = false;
};

}  // namespace torikago::host
