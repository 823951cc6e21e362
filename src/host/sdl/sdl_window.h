#pragma once
// The game's window: the 640 x 400 frame scaled by whole numbers with black around it
// (sharp-bilinear where the player made the window a size in between), drawn through
// the window surface (no GPU driver needed). A changed frame sends only its changed
// boxes to the display.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/frame_scale.h"
#include "pc98/changed_area.h"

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

  // The 640 x 400 frame of 0xRRGGBB pixels that the window shows; the host composes
  // into it and then presents the boxes it changed.
  std::uint32_t* frame() { return pixels_.data(); }
  void present(const pc98::ChangedArea::Boxes& changed);
  // Shows the whole frame again, with the black around it (after a resize or an expose).
  void refresh();
  void toggle_fullscreen();

  // The display's refresh interval in microseconds.
  std::int64_t frame_interval() const { return frame_interval_; }

  static int initial_scale(int usable_width, int usable_height);

 private:
  Placement placement(const SDL_Surface* surface) const;
  // Whether the loop of frame_scale.h can write straight into the surface.
  static bool plain_pixels(const SDL_Surface* surface);
  void draw_smooth(SDL_Surface* surface, const Placement& p);

  SDL_Window* window_ = nullptr;
  std::vector<std::uint32_t> pixels_;
  SDL_Surface* frame_ = nullptr;   // pixels_ as a surface, for SDL's own blits
  SDL_Surface* bigger_ = nullptr;  // the frame scaled up, for the sharp-bilinear step
  std::int64_t frame_interval_ = 16667;
};

}  // namespace torikago::host
