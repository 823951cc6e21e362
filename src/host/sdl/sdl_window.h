#pragma once
// The game's window: the 640 x 400 frame scaled with nearest-neighbour sampling, aspect
// kept with black bars, drawn through the window surface (no GPU driver needed).

#include <SDL.h>

#include <cstdint>
#include <string>

namespace torikago::host {

class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow() { close(); }

  // Opens the window at the largest whole-number scale that fits the desktop, or at
  // `scale` when it is given (not 0) and fits. Returns "" or the reason it could not.
  std::string open(const char* title, int scale = 0);
  void close();
  bool is_open() const { return window_ != nullptr; }
  SDL_Window* handle() const { return window_; }

  // Shows a 640 x 400 frame of 0xRRGGBB pixels.
  void present(const std::uint32_t* rgb);
  // Shows the last frame again (after a resize or an expose).
  void refresh();
  void toggle_fullscreen();

  // The display's refresh interval in microseconds.
  std::int64_t frame_interval() const { return frame_interval_; }

  static int initial_scale(int usable_width, int usable_height);

 private:
  SDL_Window* window_ = nullptr;
  SDL_Surface* frame_ = nullptr;  // 640 x 400, the last frame shown
  std::int64_t frame_interval_ = 16667;
};

}  // namespace torikago::host
