/*
 * Turns SDL key, text, button and stick events into the bytes the game reads. A key press goes
 * through window_key and key_bytes, with physical_key searching one table for the second, while
 * typed text is decoded character by character in text_bytes. KeyboardBytes ties these two paths
 * together by remembering what a keypad key has just typed, so key_down has to run before the text
 * that the same press makes. Pad buttons go through pad_control to a byte, and PadMenuDial keeps
 * its own position between presses for what the buttons lack.
 */
#include "host/sdl/key_map.h"

#include <array>

#include "pc98/utf8.h"

namespace torikago::host {

namespace {

// One byte as a view into a table of all 256.
std::string_view one(std::uint8_t byte) {
  // Static because the returned view points into it and must outlive the call; built once, at the
  // first use. The view carries its length, so a zero byte works too.
  static const auto kBytes = [] {
    std::array<char, 256> all{};
    for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<char>(b);
    return all;
  }();
  return {&kBytes[byte], 1};
}

using enum PhysicalKey;

// SDL's names of the table's keys (host/common/physical_keys.h): a key found by its place
// is matched by scancode, one found by its name by keycode.
struct SdlKey {
  PhysicalKey key;
  SDL_Scancode scancode;
  SDL_Keycode sym;
};

// Both codes stand in each row, but physical_key compares only the one that the shared table's row
// for the key calls for.
constexpr SdlKey kSdlKeys[] = {
    {kArrowLeft, SDL_SCANCODE_LEFT, SDLK_LEFT},
    {kArrowUp, SDL_SCANCODE_UP, SDLK_UP},
    {kArrowRight, SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {kArrowDown, SDL_SCANCODE_DOWN, SDLK_DOWN},
    {kHome, SDL_SCANCODE_HOME, SDLK_HOME},
    {kEnter, SDL_SCANCODE_RETURN, SDLK_RETURN},
    {kEscape, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {kBackspace, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
    {kTab, SDL_SCANCODE_TAB, SDLK_TAB},
    {kDelete, SDL_SCANCODE_DELETE, SDLK_DELETE},
    {kF1, SDL_SCANCODE_F1, SDLK_F1},
    {kF2, SDL_SCANCODE_F2, SDLK_F2},
    {kF3, SDL_SCANCODE_F3, SDLK_F3},
    {kF4, SDL_SCANCODE_F4, SDLK_F4},
    {kF5, SDL_SCANCODE_F5, SDLK_F5},
    {kF6, SDL_SCANCODE_F6, SDLK_F6},
    {kF7, SDL_SCANCODE_F7, SDLK_F7},
    {kNumpad0, SDL_SCANCODE_KP_0, SDLK_KP_0},
    {kNumpad1, SDL_SCANCODE_KP_1, SDLK_KP_1},
    {kNumpad2, SDL_SCANCODE_KP_2, SDLK_KP_2},
    {kNumpad3, SDL_SCANCODE_KP_3, SDLK_KP_3},
    {kNumpad4, SDL_SCANCODE_KP_4, SDLK_KP_4},
    {kNumpad5, SDL_SCANCODE_KP_5, SDLK_KP_5},
    {kNumpad6, SDL_SCANCODE_KP_6, SDLK_KP_6},
    {kNumpad7, SDL_SCANCODE_KP_7, SDLK_KP_7},
    {kNumpad8, SDL_SCANCODE_KP_8, SDLK_KP_8},
    {kNumpad9, SDL_SCANCODE_KP_9, SDLK_KP_9},
    {kNumpadEnter, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
    {kNumpadAdd, SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS},
    {kNumpadSubtract, SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS},
    {kNumpadMultiply, SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY},
    {kNumpadDivide, SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE},
    {kNumpadDecimal, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD},
    {kNumpadEqual, SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS},
    {kNumpadComma, SDL_SCANCODE_KP_COMMA, SDLK_KP_COMMA},
};

}  // namespace

WindowKey window_key(SDL_Keycode sym, Uint16 mod) {
  const bool alt = (mod & KMOD_ALT) != 0;
  // Enter counts only with Alt held; without it the switch below gives none, and the key goes on
  // to the game.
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

PhysicalKey physical_key(SDL_Scancode scancode, SDL_Keycode sym) {
  // The place first: with Num Lock off SDL names the keypad's keys as cursor and editing
  // keys (keypad "." as Delete), but they are still the keypad's.
  for (const KeyFound found : {KeyFound::kByPlace, KeyFound::kByName}) {
    for (const SdlKey& k : kSdlKeys) {
      // The row is dereferenced unchecked, so a key added to kSdlKeys needs its row in the shared
      // table as well.
      if (physical_key_row(k.key)->found != found) continue;
      if (found == KeyFound::kByPlace ? k.scancode == scancode : k.sym == sym) return k.key;
    }
  }
  return kOther;
}

std::string_view key_bytes(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  const PhysicalKey key = physical_key(scancode, sym);
  if (key != kOther) return physical_key_bytes(key, (mod & KMOD_SHIFT) != 0);
  // Ctrl with a letter makes a control code and no text.
  if ((mod & KMOD_CTRL) != 0 && sym >= 'a' && sym <= 'z') {
    // SDL's keycode for a letter is its lower-case ASCII code with or without Shift, so the range
    // test is enough and the cast loses nothing.
    return one(pc98::control_code(static_cast<char>(sym)));
  }
  return "";
}

std::string text_bytes(std::string_view utf8) {
  std::string bytes;
  pc98::Utf8Decoder decoder;
  for (const char c : utf8) {
    char32_t ch = 0;
    // The decoder keeps its state from byte to byte: a half-width katakana takes three in UTF-8
    // and gives one here. A sequence cut off at the end gives nothing, as the decoder ends with
    // the call.
    if (!decoder.feed(static_cast<std::uint8_t>(c), ch)) continue;
    if (const auto byte = typed_byte(ch)) bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

std::string KeyboardBytes::key_down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  // With Num Lock off no text follows a keypad key, so its echo may still be waiting. Left there,
  // it would swallow the same character typed next on the main keys.
  echo_.clear();
  const std::string_view bytes = key_bytes(scancode, sym, mod);
  if (on_keypad(physical_key(scancode, sym))) echo_ = bytes;
  return std::string(bytes);
}

std::string KeyboardBytes::text(std::string_view utf8) {
  const bool echo = !echo_.empty() && utf8 == echo_;
  // Cleared whether it matched or not, so one press drops one text at most: keypad 7 types "7" in
  // key_down, the "7" that follows gives nothing, and a further "7" is typed.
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
  // Empty for a button without a control and for a control without a byte; the event handler then
  // offers the button to the dial.
  return control ? pad_control_byte(*control) : std::nullopt;
}

bool PadMenuDial::turn(SDL_GameControllerButton button) {
  constexpr int kPlaces = 11;  // ten stages and Q
  if (button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
    at_ = (at_ + 1) % kPlaces;
  } else if (button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) {
    // Adding kPlaces first keeps the remainder from going negative: from 0, (0 + 11 - 1) % 11 is
    // 10, which is Q.
    at_ = (at_ + kPlaces - 1) % kPlaces;
  } else {
    return false;
  }
  return true;
}

std::optional<std::uint8_t> PadMenuDial::choose(SDL_GameControllerButton button) const {
  if (button != SDL_CONTROLLER_BUTTON_Y) return std::nullopt;
  // The dial stays where it is, so pressing Y again gives the same byte: '7' at 7, 'q' at 10.
  return static_cast<std::uint8_t>(at_ == 10 ? 'q' : '0' + at_);
}

std::string PadMenuDial::title() const {
  if (at_ == 10) return "torikago - pad: Q (Y ends the game)";
  return "torikago - pad: stage " + std::to_string(at_) + " (Y chooses it in the menu)";
}

std::optional<std::uint8_t> stick_motion(StickDirections& stick, SDL_GameControllerAxis axis,
                                         int value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
  // Dividing by a double keeps the fraction: 16384 becomes about 0.5. Full travel the negative
  // way, -32768, comes out a hair beyond -1.
  return stick.motion(
      axis == SDL_CONTROLLER_AXIS_LEFTX ? StickDirections::Axis::kX : StickDirections::Axis::kY,
      value / 32767.0);
}

}  // namespace torikago::host
