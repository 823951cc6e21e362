#include "host/sdl/key_map.h"

namespace torikago::host {

std::optional<std::uint8_t> key_byte(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  // The keypad first, by position: with Num Lock off SDL reports its digits as
  // cursor and editing keys, but on the game's keyboard they are always digits.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return static_cast<std::uint8_t>('1' + (scancode - SDL_SCANCODE_KP_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_KP_0:
      return '0';
    case SDL_SCANCODE_KP_ENTER:
      return kKeyEnter;
    case SDL_SCANCODE_LEFT:
      return kKeyLeft;
    case SDL_SCANCODE_UP:
      return kKeyUp;
    case SDL_SCANCODE_RIGHT:
      return kKeyRight;
    case SDL_SCANCODE_DOWN:
      return kKeyDown;
    default:
      break;
  }
  switch (sym) {
    case SDLK_RETURN:
      return kKeyEnter;
    case SDLK_ESCAPE:
      return kKeyEsc;
    case SDLK_SPACE:
      return pc98::kKeySpace;
    case SDLK_BACKSPACE:
      return pc98::kKeyBackspace;
    default:
      break;
  }
  // The digit row by position, so that layouts whose unshifted row gives symbols
  // still type digits.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<std::uint8_t>('1' + (scancode - SDL_SCANCODE_1));
  }
  if (scancode == SDL_SCANCODE_0) return '0';
  if (sym >= 'a' && sym <= 'z') {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool caps = (mod & KMOD_CAPS) != 0;
    return static_cast<std::uint8_t>(shift != caps ? sym - 'a' + 'A' : sym);
  }
  return std::nullopt;
}

std::optional<std::uint8_t> button_byte(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kKeyLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kKeyUp;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kKeyRight;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kKeyDown;
    case SDL_CONTROLLER_BUTTON_B:
      return 'b';
    case SDL_CONTROLLER_BUTTON_X:
      return 'r';
    case SDL_CONTROLLER_BUTTON_START:
      return 'm';
    case SDL_CONTROLLER_BUTTON_A:
      return kKeyEnter;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint8_t> StickDirections::motion(SDL_GameControllerAxis axis, int value) {
  int* held = nullptr;
  std::uint8_t negative = 0;
  std::uint8_t positive = 0;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    held = &x_, negative = kKeyLeft, positive = kKeyRight;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    held = &y_, negative = kKeyUp, positive = kKeyDown;
  } else {
    return std::nullopt;
  }
  if (value <= -kPress && *held != -1) {
    *held = -1;
    return negative;
  }
  if (value >= kPress && *held != 1) {
    *held = 1;
    return positive;
  }
  if (value > -kRelease && value < kRelease) *held = 0;
  return std::nullopt;
}

}  // namespace torikago::host
