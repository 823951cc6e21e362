// Desktop keys and gamepad buttons must arrive as the key bytes the game knows.

#include "host/sdl/key_map.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace torikago::host {
namespace {

struct KeyCase {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  std::optional<std::uint8_t> byte;
};

class KeyByte : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyByte, Maps) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(key_byte(c.scancode, c.sym, c.mod), c.byte) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyByte,
    testing::Values(
        KeyCase{"cursor left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 0x08},
        KeyCase{"cursor up", SDL_SCANCODE_UP, SDLK_UP, 0, 0x0B},
        KeyCase{"cursor right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 0x0C},
        KeyCase{"cursor down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 0x0A},
        KeyCase{"main digit 4", SDL_SCANCODE_4, SDLK_4, 0, '4'},
        KeyCase{"main digit 0", SDL_SCANCODE_0, SDLK_0, 0, '0'},
        KeyCase{"digit row of a layout that gives symbols", SDL_SCANCODE_8, SDLK_UNDERSCORE, 0,
                '8'},
        KeyCase{"keypad 8 with Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, '8'},
        KeyCase{"keypad 8 without Num Lock (reported as up)", SDL_SCANCODE_KP_8, SDLK_UP, 0, '8'},
        KeyCase{"keypad 4 without Num Lock", SDL_SCANCODE_KP_4, SDLK_LEFT, 0, '4'},
        KeyCase{"keypad 0 without Num Lock", SDL_SCANCODE_KP_0, SDLK_INSERT, 0, '0'},
        KeyCase{"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 0x0D},
        KeyCase{"letter b", SDL_SCANCODE_B, SDLK_b, 0, 'b'},
        KeyCase{"letter with Shift", SDL_SCANCODE_B, SDLK_b, KMOD_LSHIFT, 'B'},
        KeyCase{"letter with Caps Lock", SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS, 'Q'},
        KeyCase{"Shift undoes Caps Lock", SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS | KMOD_RSHIFT, 'q'},
        KeyCase{"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0x0D},
        KeyCase{"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 0x1B},
        KeyCase{"space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 0x20},
        KeyCase{"backspace is cursor left's code", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 0x08},
        KeyCase{"a key of another layout", SDL_SCANCODE_SEMICOLON, 0xF6, 0, std::nullopt},
        KeyCase{"a function key", SDL_SCANCODE_F1, SDLK_F1, 0, std::nullopt},
        KeyCase{"shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& run) {
      std::string name;
      for (const char* c = run.param.what; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
      }
      return name;
    });

TEST(ButtonByte, PlayCommands) {
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 0x08);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_DPAD_UP), 0x0B);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 0x0C);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 0x0A);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_B), 'b');
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_X), 'r');
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_START), 'm');
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_A), 0x0D);
  EXPECT_EQ(button_byte(SDL_CONTROLLER_BUTTON_Y), std::nullopt);
}

TEST(StickDirections, OnePressPerPushAndBackToTheMiddle) {
  StickDirections stick;
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTX, -25000), 0x08);
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTX, -30000), std::nullopt) << "still held";
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTX, -15000), std::nullopt) << "not yet back";
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTX, -25000), std::nullopt) << "never released";
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTX, 0), std::nullopt);
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTX, -25000), 0x08) << "pushed again";
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTX, 25000), 0x0C) << "straight across";
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTY, 25000), 0x0A);
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTY, 0), std::nullopt);
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_LEFTY, -25000), 0x0B);
  EXPECT_EQ(stick.motion(SDL_CONTROLLER_AXIS_RIGHTX, -32000), std::nullopt) << "right stick";
}

}  // namespace
}  // namespace torikago::host
