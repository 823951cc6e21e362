// The page's keys give exactly the desktop's bytes: each browser key next to the SDL key
// the same physical key gives, through both hosts' tables.

#include "host/web/page_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/sdl/key_map.h"

namespace torikago::host {
namespace {

struct SameKey {
  const char* code;  // the browser's KeyboardEvent.code
  const char* key;   // and .key
  bool shift, caps;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  std::optional<std::uint8_t> expected;
};

TEST(PageKeys, EveryKeyGivesTheDesktopsByte) {
  const SameKey table[] = {
      {"ArrowLeft", "ArrowLeft", false, false, SDL_SCANCODE_LEFT, SDLK_LEFT, 0x08},
      {"ArrowUp", "ArrowUp", false, false, SDL_SCANCODE_UP, SDLK_UP, 0x0B},
      {"ArrowRight", "ArrowRight", false, false, SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0x0C},
      {"ArrowDown", "ArrowDown", false, false, SDL_SCANCODE_DOWN, SDLK_DOWN, 0x0A},
      // Num Lock off: the keypad still types digits.
      {"Numpad4", "ArrowLeft", false, false, SDL_SCANCODE_KP_4, SDLK_KP_4, '4'},
      {"Numpad8", "8", false, false, SDL_SCANCODE_KP_8, SDLK_KP_8, '8'},
      {"Numpad0", "Insert", false, false, SDL_SCANCODE_KP_0, SDLK_KP_0, '0'},
      {"NumpadEnter", "Enter", false, false, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0x0D},
      // The digit row as the layout types it.
      {"Digit6", "6", false, false, SDL_SCANCODE_6, SDLK_6, '6'},
      {"Digit4", "$", true, false, SDL_SCANCODE_4, SDLK_4, '$'},
      {"Digit2", "é", false, false, SDL_SCANCODE_2, 0xE9, std::nullopt},
      {"Digit0", "0", false, false, SDL_SCANCODE_0, SDLK_0, '0'},
      {"Backspace", "Backspace", false, false, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0x08},
      {"Enter", "Enter", false, false, SDL_SCANCODE_RETURN, SDLK_RETURN, 0x0D},
      {"Escape", "Escape", false, false, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B},
      {"Space", " ", false, false, SDL_SCANCODE_SPACE, SDLK_SPACE, 0x20},
      // Letters follow the layout; Shift and Caps Lock cancel each other.
      {"KeyB", "b", false, false, SDL_SCANCODE_B, SDLK_b, 'b'},
      {"KeyB", "B", true, false, SDL_SCANCODE_B, SDLK_b, 'B'},
      {"KeyR", "R", false, true, SDL_SCANCODE_R, SDLK_r, 'R'},
      {"KeyM", "m", true, true, SDL_SCANCODE_M, SDLK_m, 'm'},
      {"KeyQ", "a", false, false, SDL_SCANCODE_Q, SDLK_a, 'a'},  // AZERTY
      // Keys that type nothing.
      {"Tab", "Tab", false, false, SDL_SCANCODE_TAB, SDLK_TAB, 0x09},
      {"Delete", "Delete", false, false, SDL_SCANCODE_DELETE, SDLK_DELETE, 0x7F},
      {"Home", "Home", false, false, SDL_SCANCODE_HOME, SDLK_HOME, 0x1E},
      {"Minus", "-", false, false, SDL_SCANCODE_MINUS, SDLK_MINUS, '-'},
      {"F12", "F12", false, false, SDL_SCANCODE_F12, SDLK_F12, std::nullopt},
      {"ShiftLeft", "Shift", true, false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, std::nullopt},
  };
  for (const SameKey& k : table) {
    SCOPED_TRACE(k.code);
    const Uint16 mod =
        static_cast<Uint16>((k.shift ? KMOD_LSHIFT : KMOD_NONE) | (k.caps ? KMOD_CAPS : KMOD_NONE));
    const auto page = page_key_byte({k.code, k.key, k.shift, k.caps});
    EXPECT_EQ(page, k.expected);
    // The browser's key is the text the layout made when it is one character, not a
    // key's name ("Enter", "F12").
    const std::string_view key(k.key);
    const bool one_character =
        key.size() == 1 || (!key.empty() && static_cast<unsigned char>(key[0]) >= 0x80);
    const std::string_view text = one_character ? key : "";
    EXPECT_EQ(page ? std::string(1, static_cast<char>(*page)) : std::string(),
              press_bytes(k.scancode, k.sym, mod, text));
  }
}

TEST(PageKeys, GamepadButtonsAsOnTheDesktop) {
  const std::pair<PadButton, SDL_GameControllerButton> table[] = {
      {PadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {PadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
      {PadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
      {PadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {PadButton::A, SDL_CONTROLLER_BUTTON_A},
      {PadButton::B, SDL_CONTROLLER_BUTTON_B},
      {PadButton::X, SDL_CONTROLLER_BUTTON_X},
      {PadButton::Y, SDL_CONTROLLER_BUTTON_Y},
      {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
  };
  for (const auto& [pad, sdl] : table) {
    SCOPED_TRACE(static_cast<int>(pad));
    EXPECT_EQ(pad_button_byte(static_cast<int>(pad)), button_byte(sdl));
  }
  EXPECT_EQ(pad_button_byte(4), std::nullopt);  // a shoulder button
}

TEST(PageKeys, StickFiresOncePerPushAsOnTheDesktop) {
  // The same pushes on both: far left, a wobble that stays out, back to the middle,
  // left again, then down.
  const double positions[] = {-1.0, -0.5, -0.9, 0.0, -0.7, 0.2};
  PadStick page;
  StickDirections desktop;
  int fired = 0;
  for (double x : positions) {
    const auto a = page.motion(0, x);
    const auto b = desktop.motion(SDL_CONTROLLER_AXIS_LEFTX, static_cast<int>(x * 32767));
    EXPECT_EQ(a, b) << x;
    fired += a.has_value();
  }
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(page.motion(1, 0.8), std::optional<std::uint8_t>(0x0A));
}

TEST(PageKeys, SwipesTiltAlongTheirMainDirection) {
  struct Case {
    double dx, dy;
    std::optional<std::uint8_t> expected;
  };
  const Case cases[] = {
      {-80, 10, 0x08}, {5, -60, 0x0B},         {70, -69, 0x0C},
      {-20, 40, 0x0A}, {10, 10, std::nullopt},  // a tap
  };
  for (const Case& c : cases) {
    EXPECT_EQ(swipe_byte(c.dx, c.dy, 24), c.expected) << c.dx << "," << c.dy;
  }
}

}  // namespace
}  // namespace torikago::host
