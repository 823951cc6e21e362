/*
 * Turns SDL's key, text, gamepad button and stick events into the key bytes the game reads. A key
 * press is offered to window_key first, and one it does not claim goes to KeyboardBytes::key_down,
 * which takes its bytes from key_bytes; the text event that may follow goes to
 * KeyboardBytes::text. Those two share echo_, so key_down has to come before the text of the same
 * press. A gamepad button is looked up in button_byte first, and only one without a byte there is
 * offered to PadMenuDial, whose place lasts between presses.
 */
#include "host/sdl/key_map.h"

#include <array>

#include "pc98/utf8.h"

namespace torikago::host {

namespace {

using pc98::kKeyBackspace;
using pc98::kKeyDelete;
using pc98::kKeyTab;

// One byte as a view into a table of all 256.
std::string_view one(std::uint8_t byte) {
  // Static, because the views handed out point into it and outlive the call.
  static const auto kBytes = [] {
    std::array<char, 256> all{};
    for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<char>(b);
    return all;
  }();
  return {&kBytes[byte], 1};
}

// The keypad by position: with Num Lock off SDL reports its keys as cursor and editing
// keys, but on the game's keyboard they are always the keypad's characters.
std::string_view keypad_bytes(SDL_Scancode scancode) {
  // SDL numbers the scancodes of keypad 1 to 9 in a row, with 0 after the 9, so 0 needs its own
  // case below.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return one(static_cast<std::uint8_t>('1' + (scancode - SDL_SCANCODE_KP_1)));
  }
  switch (scancode) {
    case SDL_SCANCODE_KP_0:
      return "0";
    case SDL_SCANCODE_KP_ENTER:
      return one(kKeyEnter);
    case SDL_SCANCODE_KP_PLUS:
      return "+";
    case SDL_SCANCODE_KP_MINUS:
      return "-";
    case SDL_SCANCODE_KP_MULTIPLY:
      return "*";
    case SDL_SCANCODE_KP_DIVIDE:
      return "/";
    case SDL_SCANCODE_KP_PERIOD:
      return ".";
    case SDL_SCANCODE_KP_EQUALS:
      return "=";
    case SDL_SCANCODE_KP_COMMA:
      return ",";
    default:
      return "";
  }
}

// f.1 to f.7 (their bytes live with the machine's other key codes).
std::string_view function_key_bytes(SDL_Keycode sym) {
  if (sym < SDLK_F1 || sym > SDLK_F7) return "";
  return pc98::function_key_bytes(static_cast<int>(sym - SDLK_F1) + 1);
}

}  // namespace

WindowKey window_key(SDL_Keycode sym, Uint16 mod) {
  const bool alt = (mod & KMOD_ALT) != 0;
  // Enter has to be caught here with Alt held, since key_bytes ignores Alt and would type it into
  // the game.
  if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
    return WindowKey::full_screen;
  }
  switch (sym) {
    case SDLK_F12:
      return WindowKey::picture_fit;
    case SDLK_F8:
      return WindowKey::mute;
    case SDLK_F9:
      return WindowKey::quieter;
    case SDLK_F10:
      return WindowKey::louder;
    default:
      return WindowKey::none;
  }
}

std::string_view key_bytes(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  // The keypad goes first, by scancode: with Num Lock off its keys could otherwise be taken by
  // their keycode, such as Delete for the period key.
  if (std::string_view pad = keypad_bytes(scancode); !pad.empty()) return pad;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  switch (scancode) {
    case SDL_SCANCODE_LEFT:
      return one(kKeyLeft);
    case SDL_SCANCODE_UP:
      return one(kKeyUp);
    case SDL_SCANCODE_RIGHT:
      return one(kKeyRight);
    case SDL_SCANCODE_DOWN:
      return one(kKeyDown);
    case SDL_SCANCODE_HOME:
      return one(shift ? pc98::kKeyClear : pc98::kKeyHome);
    default:
      break;
  }
  switch (sym) {
    case SDLK_RETURN:
      return one(kKeyEnter);
    case SDLK_ESCAPE:
      return one(kKeyEsc);
    case SDLK_BACKSPACE:
      return one(kKeyBackspace);
    case SDLK_TAB:
      return one(kKeyTab);
    case SDLK_DELETE:
      return one(kKeyDelete);
    default:
      break;
  }
  // Ctrl with a letter makes a control code and no text.
  if ((mod & KMOD_CTRL) != 0 && sym >= 'a' && sym <= 'z') {
    return one(pc98::control_code(static_cast<char>(sym)));
  }
  // A printable key ends here with "", and its byte comes later through text_bytes.
  return function_key_bytes(sym);
}

std::string text_bytes(std::string_view utf8) {
  std::string bytes;
  pc98::Utf8Decoder decoder;
  for (const char c : utf8) {
    char32_t ch = 0;
    if (!decoder.feed(static_cast<std::uint8_t>(c), ch)) continue;
    if (const auto byte = typed_byte(ch)) bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

std::string KeyboardBytes::key_down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  echo_.clear();
  const std::string_view bytes = key_bytes(scancode, sym, mod);
  // Only a keypad key leaves an echo; any other key has just cleared the old one, so an echo whose
  // text never came cannot swallow a later character.
  if (!keypad_bytes(scancode).empty()) echo_ = bytes;
  return std::string(bytes);
}

std::string KeyboardBytes::text(std::string_view utf8) {
  // With Num Lock on, keypad 5 gives "5" from key_down and then the text "5", which is dropped
  // here; the echo is cleared either way, so a second "5" is typed.
  const bool echo = !echo_.empty() && utf8 == echo_;
  echo_.clear();
  return echo ? std::string() : text_bytes(utf8);
}

std::optional<PadControl> pad_control(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadControl::kDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadControl::kDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadControl::kDpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadControl::kDpadDown;
    case SDL_CONTROLLER_BUTTON_A:
      return PadControl::kA;
    case SDL_CONTROLLER_BUTTON_B:
      return PadControl::kB;
    case SDL_CONTROLLER_BUTTON_X:
      return PadControl::kX;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadControl::kY;
    case SDL_CONTROLLER_BUTTON_START:
      return PadControl::kStart;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint8_t> button_byte(SDL_GameControllerButton button) {
  const auto control = pad_control(button);
  return control ? pad_control_byte(*control) : std::nullopt;
}

bool PadMenuDial::turn(SDL_GameControllerButton button) {
  constexpr int kPlaces = 11;  // ten stages and Q
  if (button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
    at_ = (at_ + 1) % kPlaces;
  } else if (button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) {
    // Adding kPlaces - 1 steps back without going negative: from 0 it gives 10, the Q, and from 10
    // it gives 20 % 11 = 9.
    at_ = (at_ + kPlaces - 1) % kPlaces;
  } else {
    return false;
  }
  return true;
}

std::optional<std::uint8_t> PadMenuDial::choose(SDL_GameControllerButton button) const {
  if (button != SDL_CONTROLLER_BUTTON_Y) return std::nullopt;
  // Place 10 needs its own case, because '0' + 10 is no digit.
  return static_cast<std::uint8_t>(at_ == 10 ? 'q' : '0' + at_);
}

std::string PadMenuDial::title() const {
  if (at_ == 10) return "torikago - pad: Q (Y ends the game)";
  return "torikago - pad: stage " + std::to_string(at_) + " (Y chooses it in the menu)";
}

std::optional<std::uint8_t> stick_motion(StickDirections& stick, SDL_GameControllerAxis axis,
                                         int value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
  // Scales to about -1..1: 32767 gives exactly 1, while -32768 lands just beyond -1.
  return stick.motion(
      axis == SDL_CONTROLLER_AXIS_LEFTX ? StickDirections::Axis::kX : StickDirections::Axis::kY,
      value / 32767.0);
}

}  // namespace torikago::host
