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
  // Smaller than x1 the text would break up.
  SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
  pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  frame_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), kWidth, kHeight, 32, kWidth * 4,
                                              SDL_PIXELFORMAT_RGB888);
  if (frame_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
    std::string reason = SDL_GetError();
    close();
    return reason;
  }
  refresh();
  return "";
}

void SdlWindow::close() {
  if (bigger_ != nullptr) SDL_FreeSurface(bigger_);
  bigger_ = nullptr;
  if (frame_ != nullptr) SDL_FreeSurface(frame_);
  frame_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

Placement SdlWindow::placement(const SDL_Surface* surface) const {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  return place_picture(surface->w, surface->h, full);
}

bool SdlWindow::plain_pixels(const SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->pitch % 4 == 0;
}

void SdlWindow::present(const pc98::ChangedArea::Boxes& changed) {
  if (window_ == nullptr || changed.count == 0) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const Placement p = placement(surface);
  if (p.scale == 0 || !plain_pixels(surface) || SDL_MUSTLOCK(surface)) {
    refresh();
    return;
  }
  SDL_Rect rects[pc98::ChangedArea::kMaxBoxes];
  for (int i = 0; i < changed.count; ++i) {
    const pc98::ScreenBox& b = changed.box[i];
    scale_box(pixels_.data(), static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, p.x,
              p.y, p.scale, b);
    rects[i] = SDL_Rect{p.x + b.left * p.scale, p.y + b.top * p.scale, (b.right - b.left) * p.scale,
                        (b.bottom - b.top) * p.scale};
  }
  SDL_UpdateWindowSurfaceRects(window_, rects, changed.count);
}

void SdlWindow::draw_smooth(SDL_Surface* surface, const Placement& p) {
  const int bw = kWidth * p.smooth_up;
  const int bh = kHeight * p.smooth_up;
  if (bigger_ == nullptr || bigger_->w != bw || bigger_->h != bh) {
    if (bigger_ != nullptr) SDL_FreeSurface(bigger_);
    bigger_ = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_RGB888);
  }
  SDL_Rect target{p.x, p.y, p.w, p.h};
  if (bigger_ != nullptr && plain_pixels(bigger_) && !SDL_MUSTLOCK(bigger_) &&
      surface->format->format == SDL_PIXELFORMAT_RGB888) {
    // Sharp-bilinear: whole squares first, so the smoothing blurs only their edges.
    scale_box(pixels_.data(), static_cast<std::uint32_t*>(bigger_->pixels), bigger_->pitch / 4, 0,
              0, p.smooth_up, pc98::ScreenBox::whole());
    if (SDL_SoftStretchLinear(bigger_, nullptr, surface, &target) == 0) return;
  }
  SDL_BlitScaled(frame_, nullptr, surface, &target);
}

void SdlWindow::refresh() {
  if (window_ == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const Placement p = placement(surface);
  // Only the black around the picture is cleared; the picture covers the rest.
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (p.w < surface->w || p.h < surface->h) SDL_FillRect(surface, nullptr, black);
  if (p.scale > 0 && plain_pixels(surface) && !SDL_MUSTLOCK(surface)) {
    scale_box(pixels_.data(), static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, p.x,
              p.y, p.scale, pc98::ScreenBox::whole());
  } else if (p.scale > 0) {
    SDL_Rect target{p.x, p.y, p.w, p.h};
    SDL_BlitScaled(frame_, nullptr, surface, &target);
  } else {
    draw_smooth(surface, p);
  }
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::toggle_fullscreen() {
  if (window_ == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // The desktop's own resolution: no mode change.
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  refresh();
}

}  // namespace torikago::host
