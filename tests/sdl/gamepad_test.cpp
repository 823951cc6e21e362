// A gamepad on the real desktop host, through SDL's virtual joystick: the host must
// notice a pad plugged in while it waits, turn its D-pad, left stick and buttons into
// the game's key bytes, and let it go when it is pulled out. SDL's offscreen video
// driver stands in for a display, asked for by name as the host requires.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/key_map.h"
#include "host/sdl/sdl_host.h"
#include "pc98/machine.h"

namespace torikago::host {
namespace {

using pc98::kMillisecond;

class Gamepad : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL drops pad input while no window has the keyboard focus, and an offscreen
    // window never has it; a focused game window gets the input as this does.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    host_ = std::make_unique<SdlHost>();
    machine_ = std::make_unique<pc98::Machine>(*host_);
    const std::string reason = host_->open_display();
    ASSERT_EQ(reason, "") << "the offscreen display would not open";
  }
  void TearDown() override {
    unplug();
    if (host_) host_->close_display();
    machine_.reset();
    host_.reset();
  }

  // A pad with every standard button and axis, which SDL maps as a game controller.
  void plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "torikago test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    pass_time();  // the host hears of the new pad and opens it
    ASSERT_NE(SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad_)), nullptr)
        << "the host did not open the pad";
  }
  void unplug() {
    if (pad_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    pass_time();
  }

  // Lets the host wait a little, pumping SDL's events as it does in play.
  void pass_time() { host_->wait(host_->now() + 30 * kMillisecond, false); }

  void press(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(pad_, b, 1);
    pass_time();
    SDL_JoystickSetVirtualButton(pad_, b, 0);
    pass_time();
  }
  void stick(SDL_GameControllerAxis axis, int value) {
    SDL_JoystickSetVirtualAxis(pad_, axis, static_cast<Sint16>(value));
    pass_time();
  }

  std::vector<std::uint8_t> typed() {
    std::vector<std::uint8_t> keys;
    while (!machine_->keys.empty()) keys.push_back(machine_->keys.pop());
    return keys;
  }

  std::unique_ptr<SdlHost> host_;
  std::unique_ptr<pc98::Machine> machine_;
  SDL_Joystick* pad_ = nullptr;
};

using Bytes = std::vector<std::uint8_t>;

TEST_F(Gamepad, ButtonsGiveTheGameKeys) {
  plug();
  struct Case {
    SDL_GameControllerButton button;
    std::uint8_t byte;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kKeyLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, kKeyUp},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kKeyRight},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kKeyDown},
      {SDL_CONTROLLER_BUTTON_B, 'b'},
      {SDL_CONTROLLER_BUTTON_X, 'r'},
      {SDL_CONTROLLER_BUTTON_START, 'm'},
      {SDL_CONTROLLER_BUTTON_A, kKeyEnter},
  };
  for (const Case& c : cases) {
    press(c.button);
    EXPECT_EQ(typed(), Bytes{c.byte}) << SDL_GameControllerGetStringForButton(c.button);
  }
  // A button the game has no use for types nothing.
  press(SDL_CONTROLLER_BUTTON_GUIDE);
  EXPECT_EQ(typed(), Bytes{});
}

// The menu's digits and Q: the shoulders turn the dial (both ways, round past Q), Y
// types what it shows; turning types nothing and the title says where the dial stands.
TEST_F(Gamepad, ShouldersAndYReachEveryStageAndQ) {
  plug();
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(typed(), Bytes{'0'});
  for (int i = 0; i < 3; ++i) press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(typed(), Bytes{});
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(typed(), Bytes{'3'});
  for (int i = 0; i < 4; ++i) press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(typed(), Bytes{'q'});  // 3, 2, 1, 0, then round to Q
  press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(typed(), Bytes{'9'});
}

TEST(PadMenuDial, TitleSaysWhatYWouldChoose) {
  PadMenuDial dial;
  EXPECT_EQ(dial.title(), "torikago - pad: stage 0 (Y chooses it in the menu)");
  EXPECT_FALSE(dial.turn(SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(dial.turn(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
  EXPECT_EQ(dial.title(), "torikago - pad: Q (Y ends the game)");
  EXPECT_EQ(dial.choose(SDL_CONTROLLER_BUTTON_B), std::nullopt);
}

// The stick's thresholds in SDL's units.
constexpr int kPressRaw = static_cast<int>(StickDirections::kPress * 32767);
constexpr int kReleaseRaw = static_cast<int>(StickDirections::kRelease * 32767);

TEST_F(Gamepad, LeftStickTiltsOncePerPush) {
  plug();
  stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_EQ(typed(), Bytes{kKeyLeft});
  // Wobbling while held, above the release threshold, tilts nothing more.
  stick(SDL_CONTROLLER_AXIS_LEFTX, -(kReleaseRaw + 1000));
  stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_EQ(typed(), Bytes{});
  // Back through the middle, then again: a second tilt.
  stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_EQ(typed(), Bytes{kKeyLeft});
  stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  EXPECT_EQ(typed(), (Bytes{kKeyDown, kKeyUp}));
  // Short of the press threshold: nothing.
  stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTX, kPressRaw - 1000);
  EXPECT_EQ(typed(), Bytes{});
}

TEST_F(Gamepad, PluggedInAndOutDuringPlay) {
  plug();
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(typed(), Bytes{kKeyUp});
  unplug();
  // A second pad, plugged in later, plays as well as the first.
  plug();
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(typed(), Bytes{kKeyDown});
  unplug();
  pass_time();
  EXPECT_EQ(typed(), Bytes{});
}

}  // namespace
}  // namespace torikago::host
