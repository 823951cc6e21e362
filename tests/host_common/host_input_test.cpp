// Every host's input gives the same bytes: each browser key next to the SDL key the same
// physical key is, through the shared key table, and the pad, the stick and swipes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/common/physical_keys.h"
#include "host/sdl/key_map.h"
#include "host/web/page_keys.h"

namespace torikago::host {
namespace {

struct SameKey {
  const char* code;  // the browser's KeyboardEvent.code
  const char* key;   // and .key
  bool shift, caps, ctrl;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  const char* expected;  // the bytes
};

// The two hosts' events for one press, and the bytes the machine's keyboard gives for it.
const SameKey kSameKeys[] = {
    {"ArrowLeft", "ArrowLeft", false, false, false, SDL_SCANCODE_LEFT, SDLK_LEFT, "\x08"},
    {"ArrowUp", "ArrowUp", false, false, false, SDL_SCANCODE_UP, SDLK_UP, "\x0B"},
    {"ArrowRight", "ArrowRight", false, false, false, SDL_SCANCODE_RIGHT, SDLK_RIGHT, "\x0C"},
    {"ArrowDown", "ArrowDown", false, false, false, SDL_SCANCODE_DOWN, SDLK_DOWN, "\x0A"},
    // The machine's keypad has no Num Lock: with it off on the desktop or in the browser,
    // its keys are named as cursor and editing keys and still type their characters.
    {"Numpad4", "ArrowLeft", false, false, false, SDL_SCANCODE_KP_4, SDLK_LEFT, "4"},
    {"Numpad8", "8", false, false, false, SDL_SCANCODE_KP_8, SDLK_KP_8, "8"},
    {"Numpad0", "Insert", false, false, false, SDL_SCANCODE_KP_0, SDLK_INSERT, "0"},
    {"Numpad1", "End", false, false, false, SDL_SCANCODE_KP_1, SDLK_END, "1"},
    {"Numpad2", "2", false, false, false, SDL_SCANCODE_KP_2, SDLK_KP_2, "2"},
    {"Numpad3", "3", false, false, false, SDL_SCANCODE_KP_3, SDLK_KP_3, "3"},
    {"Numpad5", "5", false, false, false, SDL_SCANCODE_KP_5, SDLK_KP_5, "5"},
    {"Numpad6", "6", false, false, false, SDL_SCANCODE_KP_6, SDLK_KP_6, "6"},
    {"Numpad7", "Home", true, false, false, SDL_SCANCODE_KP_7, SDLK_HOME, "7"},
    {"Numpad9", "9", false, false, false, SDL_SCANCODE_KP_9, SDLK_KP_9, "9"},
    {"NumpadDecimal", "Delete", false, false, false, SDL_SCANCODE_KP_PERIOD, SDLK_DELETE, "."},
    {"NumpadDecimal", ".", false, false, false, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, "."},
    {"NumpadEnter", "Enter", false, false, false, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, "\r"},
    {"NumpadAdd", "+", false, false, false, SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, "+"},
    {"NumpadSubtract", "-", false, false, false, SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, "-"},
    {"NumpadMultiply", "*", false, false, false, SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, "*"},
    {"NumpadDivide", "/", false, false, false, SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, "/"},
    {"NumpadEqual", "=", false, false, false, SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, "="},
    {"NumpadComma", ",", false, false, false, SDL_SCANCODE_KP_COMMA, SDLK_KP_COMMA, ","},
    // The digit row as the layout types it.
    {"Digit6", "6", false, false, false, SDL_SCANCODE_6, SDLK_6, "6"},
    {"Digit4", "$", true, false, false, SDL_SCANCODE_4, SDLK_4, "$"},
    {"Digit2", "é", false, false, false, SDL_SCANCODE_2, 0xE9, ""},
    {"Digit0", "0", false, false, false, SDL_SCANCODE_0, SDLK_0, "0"},
    {"Backspace", "Backspace", false, false, false, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "\x08"},
    {"Enter", "Enter", false, false, false, SDL_SCANCODE_RETURN, SDLK_RETURN, "\r"},
    {"Escape", "Escape", false, false, false, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "\x1B"},
    // A layout that puts Esc on Caps Lock: the key is found by its name.
    {"CapsLock", "Escape", false, false, false, SDL_SCANCODE_CAPSLOCK, SDLK_ESCAPE, "\x1B"},
    {"Space", " ", false, false, false, SDL_SCANCODE_SPACE, SDLK_SPACE, " "},
    // Letters follow the layout; Shift and Caps Lock cancel each other.
    {"KeyB", "b", false, false, false, SDL_SCANCODE_B, SDLK_b, "b"},
    {"KeyB", "B", true, false, false, SDL_SCANCODE_B, SDLK_b, "B"},
    {"KeyR", "R", false, true, false, SDL_SCANCODE_R, SDLK_r, "R"},
    {"KeyM", "m", true, true, false, SDL_SCANCODE_M, SDLK_m, "m"},
    {"KeyQ", "a", false, false, false, SDL_SCANCODE_Q, SDLK_a, "a"},  // AZERTY
    // Ctrl with a letter: its control code, whatever the case.
    {"KeyB", "b", false, false, true, SDL_SCANCODE_B, SDLK_b, "\x02"},
    {"KeyZ", "Z", true, false, true, SDL_SCANCODE_Z, SDLK_z, "\x1A"},
    // Half-width katakana from a kana layout.
    {"KeyA", "ﾁ", false, false, false, SDL_SCANCODE_A, SDLK_a, "\xC1"},
    {"Tab", "Tab", false, false, false, SDL_SCANCODE_TAB, SDLK_TAB, "\x09"},
    {"Delete", "Delete", false, false, false, SDL_SCANCODE_DELETE, SDLK_DELETE, "\x7F"},
    {"Home", "Home", false, false, false, SDL_SCANCODE_HOME, SDLK_HOME, "\x1E"},
    {"Home", "Home", true, false, false, SDL_SCANCODE_HOME, SDLK_HOME, "\x1A"},
    {"Minus", "-", false, false, false, SDL_SCANCODE_MINUS, SDLK_MINUS, "-"},
    // f.1 to f.7 send ESC and a letter; the others send nothing.
    {"F1", "F1", false, false, false, SDL_SCANCODE_F1, SDLK_F1, "\x1BS"},
    {"F2", "F2", false, false, false, SDL_SCANCODE_F2, SDLK_F2, "\x1BT"},
    {"F3", "F3", false, false, false, SDL_SCANCODE_F3, SDLK_F3, "\x1BU"},
    {"F4", "F4", false, false, false, SDL_SCANCODE_F4, SDLK_F4, "\x1BV"},
    {"F5", "F5", false, false, false, SDL_SCANCODE_F5, SDLK_F5, "\x1BW"},
    {"F6", "F6", false, false, false, SDL_SCANCODE_F6, SDLK_F6,
     "\x1B"
     "E"},
    {"F7", "F7", false, false, false, SDL_SCANCODE_F7, SDLK_F7, "\x1BJ"},
    {"F12", "F12", false, false, false, SDL_SCANCODE_F12, SDLK_F12, ""},
    {"ShiftLeft", "Shift", true, false, false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, ""},
};

TEST(HostKeys, EveryKeyGivesTheMachinesBytesOnBothHosts) {
  for (const SameKey& k : kSameKeys) {
    SCOPED_TRACE(std::string(k.code) + " " + k.key);
    const Uint16 mod =
        static_cast<Uint16>((k.shift ? KMOD_LSHIFT : KMOD_NONE) | (k.caps ? KMOD_CAPS : KMOD_NONE) |
                            (k.ctrl ? KMOD_LCTRL : KMOD_NONE));
    EXPECT_EQ(page_key_bytes({k.code, k.key, k.shift, k.caps, k.ctrl}), k.expected);
    // The desktop gets a key's text apart from the key: the browser's key is that text
    // when it is one character, not a key's name ("Enter", "F12"); Ctrl makes no text.
    const std::string_view key(k.key);
    const bool one_character =
        key.size() == 1 || (!key.empty() && static_cast<unsigned char>(key[0]) >= 0x80);
    const std::string_view text = one_character && !k.ctrl ? key : "";
    KeyboardBytes desktop;
    const std::string bytes = desktop.key_down(k.scancode, k.sym, mod);
    EXPECT_EQ(bytes + desktop.text(text), k.expected);
  }
}

// Every key of the shared table is pressed above, so neither host can miss one.
TEST(HostKeys, TheCasesPressEveryKeyOfTheTable) {
  for (const PhysicalKeyRow& row : physical_key_table()) {
    bool pressed = false;
    for (const SameKey& k : kSameKeys) pressed = pressed || row.code == k.code;
    EXPECT_TRUE(pressed) << row.code;
  }
}

TEST(HostPads, GamepadButtonsAsOnTheDesktop) {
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
    EXPECT_EQ(pad_control(static_cast<int>(pad)), pad_control(sdl));
    EXPECT_EQ(pad_button_byte(static_cast<int>(pad)), button_byte(sdl));
  }
  EXPECT_EQ(pad_button_byte(4), std::nullopt);  // a shoulder button
}

TEST(HostPads, StickFiresOncePerPushAsOnTheDesktop) {
  // The same pushes on both: far left, a wobble that stays out, back to the middle,
  // left again, then down.
  const double positions[] = {-1.0, -0.5, -0.9, 0.0, -0.7, 0.2};
  StickDirections page;
  StickDirections desktop;
  int fired = 0;
  for (double x : positions) {
    const auto a = page.motion(StickDirections::Axis::kX, x);
    const auto b = stick_motion(desktop, SDL_CONTROLLER_AXIS_LEFTX, static_cast<int>(x * 32767));
    EXPECT_EQ(a, b) << x;
    fired += a.has_value();
  }
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(page.motion(StickDirections::Axis::kY, 0.8), std::optional<std::uint8_t>(0x0A));
}

TEST(HostPads, SwipesTiltAlongTheirMainDirection) {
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
