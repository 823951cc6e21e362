#pragma once
// Desktop keys and gamepad buttons as the key bytes the game reads.

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "pc98/key_codes.h"

namespace torikago::host {

using pc98::kKeyDown;
using pc98::kKeyEnter;
using pc98::kKeyEsc;
using pc98::kKeyLeft;
using pc98::kKeyRight;
using pc98::kKeyUp;

// The byte of a pressed key, or nothing for keys that make no byte. Keypad digits give
// their digit whatever the Num Lock state; letters are upper case with Shift or Caps Lock.
std::optional<std::uint8_t> key_byte(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod);

// The byte of a pressed gamepad button, for play: the D-pad gives the cursor keys,
// B one move back, X restart, Start the menu, A Enter.
std::optional<std::uint8_t> button_byte(SDL_GameControllerButton button);

// Turns the left stick's position into cursor keys: a direction fires once when the
// stick passes the press threshold and again only after it has come back to the middle.
class StickDirections {
 public:
  static constexpr int kPress = 20000;
  static constexpr int kRelease = 12000;
  // Feeds one axis motion; returns the cursor key to type, if any.
  std::optional<std::uint8_t> motion(SDL_GameControllerAxis axis, int value);

 private:
  int x_ = 0;  // -1, 0 or 1: the direction held on each axis
  int y_ = 0;
};

}  // namespace torikago::host
