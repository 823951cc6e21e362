// Desktop keys and gamepad buttons must arrive as the bytes the machine's keyboard gave.

#include "host/sdl/key_map.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <tuple>

namespace torikago::host {
namespace {

// One key press as the desktop reports it: the key event, then the text the layout made
// of it (nullptr: none came), and the bytes the game must get from the two together.
struct KeyCase {
  // Also becomes the test's name through case_name, so two descriptions must differ in more than
  // punctuation and spaces, or GoogleTest gets the same name twice.
  const char* what;
  // The place of the key, whatever the layout or Num Lock; sym below may change for the same
  // place. Keypad 8 is SDL_SCANCODE_KP_8 in both its cases, but its sym is SDLK_KP_8 in one and
  // SDLK_UP in the other.
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  // UTF-8, so one character may take several bytes here and still be one byte, or none, in
  // `bytes`.
  const char* text;
  // Built from a literal, so it ends at the first zero byte: a case written this way cannot expect
  // a 0 from the game.
  std::string bytes;
};

class KeyPress : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPress, GivesTheMachinesBytes) {
  const KeyCase& c = GetParam();
  // New for each case, because the object carries state from key_down to the text that follows it.
  KeyboardBytes keyboard;
  std::string got = keyboard.key_down(c.scancode, c.sym, c.mod);
  // Appended to what key_down gave, so a key answered by both calls shows up as a doubled byte:
  // keypad 8 with Num Lock would give "88" instead of "8".
  if (c.text != nullptr) got += keyboard.text(c.text);
  EXPECT_EQ(got, c.bytes);
  // A key that types for the game must not also work the window, so F8 to F12 and Alt with Enter
  // cannot be cases here.
  EXPECT_EQ(window_key(c.sym, c.mod), WindowKey::none);
}

// Names from the descriptions, so that a case keeps its name when others are added.
std::string case_name(const char* what) {
  std::string name;
  for (const char* c = what; *c != '\0'; ++c) {
    // GoogleTest takes no spaces or punctuation in a name: "cursor left" becomes "cursor_left".
    // The cast is needed because isalnum is undefined for a negative char.
    name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
  }
  return name;
}

// A hex escape takes in every hex digit after it. "\x1bS" and "\x1bJ" are two bytes each because S
// and J are not hex digits; a letter from A to F there would have to go in a separate literal. In
// the katakana case the three UTF-8 bytes are U+FF71, which becomes the single byte B1, while the
// two bytes of U+00F6 become nothing.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyPress,
    testing::Values(
        KeyCase{"cursor left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, nullptr, "\x08"},
        KeyCase{"cursor up", SDL_SCANCODE_UP, SDLK_UP, 0, nullptr, "\x0b"},
        KeyCase{"cursor right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, nullptr, "\x0c"},
        KeyCase{"cursor down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, nullptr, "\x0a"},
        KeyCase{"main digit 4", SDL_SCANCODE_4, SDLK_4, 0, "4", "4"},
        KeyCase{"Shift 4 gives the layout s dollar", SDL_SCANCODE_4, SDLK_4, KMOD_LSHIFT, "$", "$"},
        KeyCase{"keypad 8 with Num Lock, its text not typed twice", SDL_SCANCODE_KP_8, SDLK_KP_8,
                KMOD_NUM, "8", "8"},
        KeyCase{"keypad 8 without Num Lock (reported as up)", SDL_SCANCODE_KP_8, SDLK_UP, 0,
                nullptr, "8"},
        KeyCase{"keypad 0 without Num Lock", SDL_SCANCODE_KP_0, SDLK_INSERT, 0, nullptr, "0"},
        KeyCase{"keypad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NUM, "+", "+"},
        KeyCase{"keypad minus", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, "-", "-"},
        KeyCase{"keypad period without Num Lock", SDL_SCANCODE_KP_PERIOD, SDLK_DELETE, 0, nullptr,
                "."},
        KeyCase{"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, nullptr, "\x0d"},
        KeyCase{"letter b", SDL_SCANCODE_B, SDLK_b, 0, "b", "b"},
        KeyCase{"letter with Shift", SDL_SCANCODE_B, SDLK_b, KMOD_LSHIFT, "B", "B"},
        KeyCase{"letter with Caps Lock", SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS, "Q", "Q"},
        KeyCase{"Ctrl B is a control code, not a take back", SDL_SCANCODE_B, SDLK_b, KMOD_LCTRL,
                nullptr, "\x02"},
        KeyCase{"Ctrl Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL | KMOD_SHIFT, nullptr, "\x1a"},
        KeyCase{"punctuation from the layout", SDL_SCANCODE_SLASH, SDLK_SLASH, 0, "/", "/"},
        KeyCase{"comma", SDL_SCANCODE_COMMA, SDLK_COMMA, 0, ",", ","},
        KeyCase{"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, nullptr, "\x0d"},
        KeyCase{"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, nullptr, "\x1b"},
        KeyCase{"space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, " ", " "},
        KeyCase{"backspace is cursor left s code", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0,
                nullptr, "\x08"},
        KeyCase{"tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, nullptr, "\x09"},
        KeyCase{"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, nullptr, "\x7f"},
        KeyCase{"home", SDL_SCANCODE_HOME, SDLK_HOME, 0, nullptr, "\x1e"},
        KeyCase{"Shift home is clear", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LSHIFT, nullptr, "\x1a"},
        KeyCase{"function key 1", SDL_SCANCODE_F1, SDLK_F1, 0, nullptr, "\x1bS"},
        KeyCase{"function key 7", SDL_SCANCODE_F7, SDLK_F7, 0, nullptr, "\x1bJ"},
        KeyCase{"half width katakana from a kana layout", SDL_SCANCODE_A, SDLK_a, 0, "\xef\xbd\xb1",
                "\xb1"},
        KeyCase{"a letter the machine s keyboard had not", SDL_SCANCODE_SEMICOLON, 0xF6, 0,
                "\xc3\xb6", ""},
        KeyCase{"shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, nullptr, ""}),
    [](const testing::TestParamInfo<KeyCase>& run) { return case_name(run.param.what); });

// Keypad 8 gives its byte at key_down, and text that repeats it is dropped. That drop must end
// with the next key_down: if it lasted, the main 8 would be lost and the result would be "8".
TEST(KeyboardBytes, AKeypadKeyWithoutTextDoesNotSwallowTheNextKeysText) {
  KeyboardBytes keyboard;
  std::string got = keyboard.key_down(SDL_SCANCODE_KP_8, SDLK_UP, 0);  // no text follows
  got += keyboard.key_down(SDL_SCANCODE_8, SDLK_8, 0);
  got += keyboard.text("8");
  EXPECT_EQ(got, "88");
}

// Enter belongs to the window only with Alt, left or right; F10 keeps its meaning under Shift. F7
// is the last function key before the window's own and stays with the game.
TEST(WindowKeys, StayTheWindows) {
  const std::tuple<SDL_Keycode, Uint16, WindowKey> table[] = {
      {SDLK_F8, 0, WindowKey::mute},
      {SDLK_F9, 0, WindowKey::quieter},
      {SDLK_F10, KMOD_LSHIFT, WindowKey::louder},
      {SDLK_F11, 0, WindowKey::full_screen},
      {SDLK_F12, 0, WindowKey::picture_fit},
      {SDLK_RETURN, KMOD_LALT, WindowKey::full_screen},
      {SDLK_KP_ENTER, KMOD_RALT, WindowKey::full_screen},
      {SDLK_RETURN, 0, WindowKey::none},
      {SDLK_F7, 0, WindowKey::none},
  };
  for (const auto& [sym, mod, want] : table) {
    // One loop runs all the rows, so the message has to name the key; EXPECT lets the later rows
    // run after a failure.
    EXPECT_EQ(window_key(sym, mod), want) << SDL_GetKeyName(sym) << " mod " << mod;
  }
}

TEST(ButtonByte, PlayCommands) {
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 0x08);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_DPAD_UP), 0x0B);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 0x0C);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 0x0A);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_B), 'b');
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_X), 'r');
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_START), 'm');
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_A), 0x0D);
  // Y has no fixed byte: what it types depends on where PadMenuDial stands.
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_Y), std::nullopt);
}

// One StickDirections lives through the whole test, so each line starts from the state the line
// before left, and the order matters.
TEST(StickDirections, OnePressPerPushAndBackToTheMiddle) {
  StickDirections stick;
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTX, -25000), 0x08);
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTX, -30000), std::nullopt) << "still held";
  // Between the two thresholds: 15000 of 32767 is about 0.46, too far out to release the push, so
  // the next -25000 (about 0.76) is no new one.
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTX, -15000), std::nullopt) << "not yet back";
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTX, -25000), std::nullopt)
      << "never released";
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTX, 0), std::nullopt);
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTX, -25000), 0x08) << "pushed again";
  // No stop at 0 in between: a single motion ends the left push and starts the right one.
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTX, 25000), 0x0C) << "straight across";
  // X is still held to the right here, so the two axes must be tracked apart for this push to
  // count.
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTY, 25000), 0x0A);
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTY, 0), std::nullopt);
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_LEFTY, -25000), 0x0B);
  // The same value on LEFTX would be a new push to the left.
  EXPECT_EQ(stick_motion(stick, SDL_CONTROLLER_AXIS_RIGHTX, -32000), std::nullopt) << "right stick";
}

}  // namespace
}  // namespace torikago::host
