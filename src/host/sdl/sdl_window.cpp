/*
 * Puts the composed frame on the screen by one of two routes: the CPU writes into SDL's window
 * surface, or an SDL renderer stretches a texture. open() settles whether the window may use the
 * renderer; refresh() and present() then work out the placement anew at each call, where scale 0
 * means an in-between size. present() transfers only changed boxes and hands over to refresh()
 * when the current surface or renderer cannot take them. Both routes read pixels_, so the frame is
 * composed there first.
 */
#include "host/sdl/sdl_window.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "pc98/graphics_memory.h"

namespace torikago::host {

namespace {
constexpr int kWidth = pc98::kScreenWidth;
constexpr int kHeight = pc98::kScreenHeight;
constexpr int kTitleBarAllowance = 48;  // the window manager's frame around the window
}  // namespace

// The tighter direction decides, after the title bar's share is taken off the height. A usable
// 1920 x 1080 gives min(1920 / 640, 1032 / 400) = min(3, 2) = 2. A desktop too small for x1 still
// gets 1.
int SdlWindow::initial_scale(int usable_width, int usable_height) {
  const int scale = std::min(usable_width / kWidth, (usable_height - kTitleBarAllowance) / kHeight);
  return std::max(1, scale);
}

std::string SdlWindow::open(const char* title, int wanted_scale, PictureFit fit, bool full_screen) {
  fit_ = fit;
  // On X the window surface can be plain shared memory; SDL would otherwise back it
  // with a GL texture, and a GL driver costs tens of megabytes for a 640 x 400 picture.
  // Elsewhere (Wayland) the texture is the only way to a window surface.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // These defaults stay if the bounds cannot be had, and they work out to scale 1.
  SDL_Rect usable{0, 0, kWidth, kHeight + kTitleBarAllowance};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int fitting = initial_scale(usable.w, usable.h);
  const int scale = wanted_scale > 0 ? std::min(wanted_scale, fitting) : fitting;

  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    // 60 Hz gives 16666 microseconds. A rate of 0 means SDL does not know it, so the earlier
    // interval stays.
    frame_interval_ = 1000000 / mode.refresh_rate;
  }

  // Decided before the window exists, because the OpenGL flag has to be given at creation. For
  // full screen the desktop's size stands in for the window's.
  bool in_between = fit == PictureFit::fit;
  if (SDL_DisplayMode desktop; full_screen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    in_between = in_between || place_picture(desktop.w, desktop.h, true, fit).scale == 0;
  }
  const auto create = [&](Uint32 flags) {
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                            kHeight * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | flags);
  };
  // draw_on_gpu() refuses while this is set, so a plain window stays on the CPU route even if the
  // player later picks an in-between fit.
  gpu_failed_ = true;
  if (in_between) {
    // Hidden until it is known to have a GPU: a GL that draws on the CPU costs more than
    // our own smoothing, and then a plain window is made instead.
    window_ = create(SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ != nullptr && has_gpu()) {
      gpu_failed_ = false;
      SDL_ShowWindow(window_);
    } else if (window_ != nullptr) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
  }
  // Reached with no window both when no GPU was wanted and when the hidden one was given up.
  if (window_ == nullptr) window_ = create(0);
  if (window_ == nullptr) return SDL_GetError();
  // Smaller than x1 the text would break up.
  SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
  // frame_ borrows this memory without copying or owning it, so the vector must not be resized
  // while the surface lives.
  pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  frame_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), kWidth, kHeight, 32, kWidth * 4,
                                              SDL_PIXELFORMAT_RGB888);
  if (frame_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
    // Copied before close(), whose SDL calls could replace the message.
    std::string reason = SDL_GetError();
    close();
    return reason;
  }
  refresh();
  return "";
}

// Goes from dependents to owner: texture and renderer, then the surface over pixels_, then the
// window. Each pointer is cleared, so a second call, such as the destructor's, does nothing.
void SdlWindow::close() {
  drop_gpu();
  if (frame_ != nullptr) SDL_FreeSurface(frame_);
  frame_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

// Needs an open window. The desktop kind of full screen contains this bit too, so both kinds
// count.
bool SdlWindow::full_screen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Placement SdlWindow::placement(const SDL_Surface* surface) const {
  return place_picture(surface->w, surface->h, full_screen(), fit_);
}

void SdlWindow::set_fit(PictureFit fit) {
  fit_ = fit;
  refresh();
}

// With no window there is no size to judge by, so the player's choice comes back as it is,
// possibly automatic.
PictureFit SdlWindow::shown_fit() const {
  if (window_ == nullptr) return fit_;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return host::shown_fit(w, h, full_screen(), fit_);
}

// Makes a throwaway renderer just to ask what stands behind it, and destroys it before returning
// so that the window is free for its real one.
bool SdlWindow::has_gpu() {
  SDL_Renderer* probe = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (probe == nullptr) return false;
  SDL_RendererInfo info;
  bool gpu = SDL_GetRendererInfo(probe, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  // Mesa's software rasterisers call themselves accelerated; a render driver the player
  // named is taken as it is.
  if (gpu && std::strncmp(info.name, "opengl", 6) == 0 &&
      SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up at run time through SDL, while the probe's GL context is current. If the function
    // or the name cannot be had, the answer stays yes.
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = get_string != nullptr ? get_string(GL_RENDERER) : nullptr;
    const std::string renderer = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
      if (renderer.find(software) != std::string::npos) gpu = false;
    }
  }
  SDL_DestroyRenderer(probe);
  return gpu;
}

// Leaves gpu_failed_ alone: after a spell at a whole-number size, draw_on_gpu() may build the
// renderer again.
void SdlWindow::drop_gpu() {
  if (squares_ != nullptr) SDL_DestroyTexture(squares_);
  squares_ = nullptr;
  squares_scale_ = 0;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

// A null `changed` means the whole frame. False means nothing was presented and the caller must
// draw another way; a renderer or texture that cannot be made also sets gpu_failed_, which lasts
// until the next open().
bool SdlWindow::draw_on_gpu(const Placement& p, const pc98::ChangedArea::Boxes* changed) {
  if (gpu_failed_) return false;
  if (renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
      drop_gpu();
      gpu_failed_ = true;
      return false;
    }
  }
  if (squares_ == nullptr || squares_scale_ != p.smooth_up) {
    if (squares_ != nullptr) SDL_DestroyTexture(squares_);
    // SDL takes the filter from this hint when a texture is created, so it has to come first.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    squares_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 kWidth * p.smooth_up, kHeight * p.smooth_up);
    squares_scale_ = p.smooth_up;
    changed = nullptr;  // a new texture takes the whole frame
    if (squares_ == nullptr) {
      drop_gpu();
      gpu_failed_ = true;
      return false;
    }
  }
  const pc98::ScreenBox whole = pc98::ScreenBox::whole();
  const int boxes = changed == nullptr ? 1 : changed->count;
  for (int i = 0; i < boxes; ++i) {
    const pc98::ScreenBox& b = changed == nullptr ? whole : changed->box[i];
    const int k = p.smooth_up;
    // The right and bottom edges are exclusive: with k = 3, a box from 8 to 16 becomes x 24, width
    // 24.
    SDL_Rect rect{b.left * k, b.top * k, (b.right - b.left) * k, (b.bottom - b.top) * k};
    void* pixels = nullptr;
    int pitch = 0;
    if (rect.w <= 0 || rect.h <= 0 || SDL_LockTexture(squares_, &rect, &pixels, &pitch) != 0) {
      continue;
    }
    // The locked rectangle starts at the box's corner: the frame's corner lies before it.
    scale_box(pixels_.data(), static_cast<std::uint32_t*>(pixels), pitch / 4, -b.left * k,
              -b.top * k, k, b);
    SDL_UnlockTexture(squares_);
  }
  // The back buffer's content is not kept after a present, so the whole picture is drawn each
  // time, however small the change. The texture does keep its untouched parts.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{p.x, p.y, p.w, p.h};
  SDL_RenderCopy(renderer_, squares_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  return true;
}

// The frame's pixels can be copied unconverted only in this format, and pitch / 4 must be an exact
// step to the next row.
bool SdlWindow::plain_pixels(const SDL_Surface* surface) {
  return surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->pitch % 4 == 0;
}

void SdlWindow::present(const pc98::ChangedArea::Boxes& changed) {
  if (window_ == nullptr || changed.count == 0) return;
  if (renderer_ != nullptr) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    const Placement p = place_picture(w, h, full_screen(), fit_);
    // Otherwise the picture has become whole-number or the renderer failed, and refresh() changes
    // the route and repaints everything.
    if (p.scale == 0 && draw_on_gpu(p, &changed)) return;
    refresh();
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const Placement p = placement(surface);
  const bool smooth = p.scale == 0;
  // Boxes alone will not do if the surface needs converting or locking, or if smooth_ is still set
  // for another size; refresh() handles all three.
  if (!plain_pixels(surface) || SDL_MUSTLOCK(surface) ||
      (smooth && !smooth_.has_size(p.w, p.h, p.smooth_up))) {
    refresh();
    return;
  }
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  SDL_Rect rects[pc98::ChangedArea::kMaxBoxes];
  for (int i = 0; i < changed.count; ++i) {
    const pc98::ScreenBox& b = changed.box[i];
    if (smooth) {
      // Only the target pixels that the box reaches are blended again.
      smooth_.draw(pixels_.data(), pixels + p.y * pitch + p.x, pitch, b);
      const SmoothScale::Area a = smooth_.area_of(b);
      rects[i] = SDL_Rect{p.x + a.x, p.y + a.y, a.w, a.h};
      continue;
    }
    scale_box(pixels_.data(), pixels, pitch, p.x, p.y, p.scale, b);
    // At scale 2 with p.x = 100, a box from 8 to 16 is sent as x 116, width 16.
    rects[i] = SDL_Rect{p.x + b.left * p.scale, p.y + b.top * p.scale, (b.right - b.left) * p.scale,
                        (b.bottom - b.top) * p.scale};
  }
  SDL_UpdateWindowSurfaceRects(window_, rects, changed.count);
}

void SdlWindow::draw_smooth(SDL_Surface* surface, const Placement& p) {
  if (!smooth_.has_size(p.w, p.h, p.smooth_up)) smooth_.set_size(p.w, p.h, p.smooth_up);
  if (plain_pixels(surface) && !SDL_MUSTLOCK(surface)) {
    const int pitch = surface->pitch / 4;
    // The pointer starts at the picture's top left corner, so smooth_ works in picture coordinates
    // and knows nothing of the border.
    smooth_.draw(pixels_.data(), static_cast<std::uint32_t*>(surface->pixels) + p.y * pitch + p.x,
                 pitch, pc98::ScreenBox::whole());
    return;
  }
  // SDL's own blit converts to the surface's pixel format.
  SDL_Rect target{p.x, p.y, p.w, p.h};
  SDL_BlitScaled(frame_, nullptr, surface, &target);
}

void SdlWindow::refresh() {
  if (window_ == nullptr) return;
  {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    const Placement p = place_picture(w, h, full_screen(), fit_);
    if (p.scale == 0 && draw_on_gpu(p, nullptr)) return;
    // Whole numbers go through the window surface, which the renderer may not share.
    drop_gpu();
  }
  // Fetched afresh each time, since a resize makes the earlier surface invalid.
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
  // The entire surface is sent, because the black border may have changed along with the picture.
  SDL_UpdateWindowSurface(window_);
}

// Refreshes at once because the new size usually changes the placement, and with it perhaps the
// route.
void SdlWindow::toggle_fullscreen() {
  if (window_ == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // The desktop's own resolution: no mode change.
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  refresh();
}

}  // namespace torikago::host
