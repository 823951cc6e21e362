#pragma once
// The window's icon: the game's own bird, built in at compile time from the text art,
// so the window manager shows it instead of its generic one.

#include <SDL.h>

namespace torikago::host {

void set_window_icon(SDL_Window* window);

}  // namespace torikago::host
