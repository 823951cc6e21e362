#include "host/sdl/window_icon.h"

#include "window_icon_pixels.h"

namespace torikago::host {

void set_window_icon(SDL_Window* window) {
  if (window == nullptr) return;
  // SDL only reads the pixels while setting the icon, so a surface over the constant
  // table is enough; it is freed at once.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(kWindowIcon), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA8888);
  if (icon == nullptr) return;  // a generic icon is no reason to stop the game
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace torikago::host
