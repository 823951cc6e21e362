#include "host/sdl/sdl_window.h"

#include <algorithm>
#include <cstring>

#include "pc98/graphics_memory.h"

namespace torikago::host {

namespace {
constexpr int kWidth = pc98::kScreenWidth;
constexpr int kHeight = pc98::kScreenHeight;
constexpr int kTitleBarAllowance = 48;  // the window manager's frame around the window
}  // namespace

int SdlWindow::initial_scale(int usable_width, int usable_height) {
  const int scale = std::min(usable_width / kWidth, (usable_height - kTitleBarAllowance) / kHeight);
  return std::max(1, scale);
}

std::string SdlWindow::open(const char* title, int wanted_scale) {
  // On X the window surface can be plain shared memory; SDL would otherwise back it
  // with a GL texture, and a GL driver costs tens of megabytes for a 640 x 400 picture.
  // Elsewhere (Wayland) the texture is the only way to a window surface.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Rect usable{0, 0, kWidth, kHeight + kTitleBarAllowance};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int fitting = initial_scale(usable.w, usable.h);
  const int scale = wanted_scale > 0 ? std::min(wanted_scale, fitting) : fitting;

  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    frame_interval_ = 1000000 / mode.refresh_rate;
  }

  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                             kHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return SDL_GetError();
  SDL_SetWindowMinimumSize(window_, kWidth / 2, kHeight / 2);
  frame_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (frame_ == nullptr) {
    std::string reason = SDL_GetError();
    close();
    return reason;
  }
  SDL_FillRect(frame_, nullptr, 0);
  if (SDL_GetWindowSurface(window_) == nullptr) {
    std::string reason = SDL_GetError();
    close();
    return reason;
  }
  refresh();
  return "";
}

void SdlWindow::close() {
  if (frame_ != nullptr) SDL_FreeSurface(frame_);
  frame_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void SdlWindow::present(const std::uint32_t* rgb) {
  if (frame_ == nullptr) return;
  SDL_LockSurface(frame_);
  for (int y = 0; y < kHeight; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(frame_->pixels) + y * frame_->pitch, rgb + y * kWidth,
                kWidth * sizeof(std::uint32_t));
  }
  SDL_UnlockSurface(frame_);
  refresh();
}

void SdlWindow::refresh() {
  if (window_ == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // The largest 16:10 rectangle that fits, centred; the rest stays black.
  const int w = surface->w;
  const int h = surface->h;
  SDL_Rect target;
  if (w * kHeight > h * kWidth) {
    target.h = h;
    target.w = h * kWidth / kHeight;
  } else {
    target.w = w;
    target.h = w * kHeight / kWidth;
  }
  target.x = (w - target.w) / 2;
  target.y = (h - target.h) / 2;
  // Only the bars are cleared; the picture covers the rest.
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (target.w < w || target.h < h) SDL_FillRect(surface, nullptr, black);
  // SDL's software stretch samples the nearest pixel, which keeps the pixels sharp.
  SDL_BlitScaled(frame_, nullptr, surface, &target);
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::toggle_fullscreen() {
  if (window_ == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  refresh();
}

}  // namespace torikago::host
