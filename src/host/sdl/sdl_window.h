#pragma once
// The game's window: the 640 x 400 frame scaled by whole numbers with black around it,
// drawn through the window surface (no GPU driver needed), or sharp-bilinear at sizes in
// between. A changed frame sends only its changed boxes to the display. The in-between
// step runs on the GPU through SDL's renderer (whole-number squares into a texture,
// linear filtering to the final size) where there is one, and on the CPU where not, where
// a changed frame too blends again only the pixels its boxes reach.
// A GPU window costs tens of megabytes of driver, and a window cannot become one without
// being made anew (a player's resize would be broken off), so the window is a GPU window
// only when it opens for an in-between picture: full screen where the picture fits
// in between, or the player's choice to fit.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/output_pace.h"
#include "host/sdl/frame_scale.h"
#include "host/sdl/smooth_scale.h"
#include "pc98/changed_area.h"

namespace torikago::host {

class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow() { close(); }

  // Opens the window at the largest whole-number scale that fits the desktop, or at
  // `scale` when it is given (not 0) and fits, its picture filling it as `fit` says.
  // `full_screen`: the window is about to go full screen. Returns "" or the reason it
  // could not.
  std::string open(const char* title, int scale = 0, PictureFit fit = PictureFit::automatic,
                   bool full_screen = false);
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
  // How the picture fills the window or screen; what automatic shows now.
  void set_fit(PictureFit fit);
  PictureFit shown_fit() const;

  // The display's refresh interval in microseconds.
  std::int64_t frame_interval() const { return frame_interval_; }

  static int initial_scale(int usable_width, int usable_height);

 private:
  Placement placement(const SDL_Surface* surface) const;
  // Whether the loop of frame_scale.h can write straight into the surface.
  static bool plain_pixels(const SDL_Surface* surface);
  void draw_smooth(SDL_Surface* surface, const Placement& p);
  // The GPU's in-between step: false when there is no GPU renderer to do it.
  bool draw_on_gpu(const Placement& p, const pc98::ChangedArea::Boxes* changed);
  void drop_gpu();
  // Whether the window's renderer draws on a GPU (not SDL's or Mesa's software).
  bool has_gpu();
  bool full_screen() const;

  SDL_Window* window_ = nullptr;
  std::vector<std::uint32_t> pixels_;
  SDL_Surface* frame_ = nullptr;                  // pixels_ as a surface, for SDL's own blits
  SmoothScale smooth_;                            // the sharp-bilinear step on the CPU, box by box
  std::int64_t frame_interval_ = kFrameInterval;  // until the display tells its own
  PictureFit fit_ = PictureFit::automatic;
  // The GPU path, made when the picture first needs an in-between size and let go when
  // it is whole again (a GL driver costs tens of megabytes).
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* squares_ = nullptr;  // the frame by whole numbers, filtered on the GPU
  int squares_scale_ = 0;
  bool gpu_failed_ = true;  // no GPU renderer here: the CPU does the in-between step
};

}  // namespace torikago::host
