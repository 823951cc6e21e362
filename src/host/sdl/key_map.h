#pragma once
// Desktop keys and gamepad buttons as the key bytes the game reads: every key that made
// a byte on the machine's keyboard makes the same byte here. Printable characters come
// from the text the desktop's layout makes of a key (so Shift+4 is whatever the layout
// puts there, '$' on most); keys that make no text (cursor keys, the keypad, Enter, Esc,
// BS, Tab, DEL, Ctrl with a letter, the function keys) come from the key itself.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/common/game_input.h"
#include "host/common/physical_keys.h"
#include "pc98/key_codes.h"

namespace torikago::host {

using pc98::kKeyDown;
using pc98::kKeyEnter;
using pc98::kKeyEsc;
using pc98::kKeyLeft;
using pc98::kKeyRight;
using pc98::kKeyUp;

// Keys that belong to the window and are never given to the game: F11 and Alt+Enter
// (full screen), F12 (the picture fitting or by whole numbers), F8, F9 and F10 (the sound).
enum class WindowKey { none, full_screen, picture_fit, mute, quieter, louder };
WindowKey window_key(SDL_Keycode sym, Uint16 mod);

// The key of the shared table (host/common/physical_keys.h) an SDL key is: the keypad, the
// cursor keys and HOME by scancode, the others by keycode; kOther for any other key.
PhysicalKey physical_key(SDL_Scancode scancode, SDL_Keycode sym);

// The bytes of a pressed key that makes no text of its own, or "" (a printable key, whose
// byte comes with its text; a key the machine's keyboard did not have). Keypad keys give
// their character whatever the Num Lock state.
std::string_view key_bytes(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod);

// The bytes of typed text: printable ASCII as itself, half-width katakana as its
// one-byte code; other characters the machine's keyboard could not type are dropped.
std::string text_bytes(std::string_view utf8);

// Joins the two: a keypad key gives its byte from the key (its text, when Num Lock makes
// one, follows at once and is not typed again).
class KeyboardBytes {
 public:
  std::string key_down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod);
  std::string text(std::string_view utf8);

 private:
  std::string echo_;  // the text that may follow the last key, to be dropped once
};

// A gamepad button as the pad's control; nothing for the buttons play leaves alone.
std::optional<PadControl> pad_control(SDL_GameControllerButton button);
// The byte a pressed button types in play (pad_control_byte).
std::optional<std::uint8_t> button_byte(SDL_GameControllerButton button);

// The pad's way to the menu's digits and Q, which it has no buttons for: the shoulder
// buttons turn a dial over the stages 0 to 9 and Q (the window's title shows it for a
// moment), and Y types what the dial shows. The screen is never touched.
class PadMenuDial {
 public:
  // A shoulder button turns the dial (true: the title should show it); Y gives the byte.
  bool turn(SDL_GameControllerButton button);
  std::optional<std::uint8_t> choose(SDL_GameControllerButton button) const;
  std::string title() const;

 private:
  int at_ = 0;  // 0..9 the stages, 10 Q
};

// One motion of an SDL axis through the shared stick rule: the left stick's two axes, in
// SDL's units (-32768..32767); the other axes type nothing.
std::optional<std::uint8_t> stick_motion(StickDirections& stick, SDL_GameControllerAxis axis,
                                         int value);

}  // namespace torikago::host
