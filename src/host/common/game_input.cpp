/*
 * Maps pad controls, stick positions and typed characters to one-byte key codes, with nullopt
 * where there is nothing to type. The pad and character mappings keep no state, but the stick
 * remembers the held direction of each axis, so its positions must be fed in order.
 */
#include "host/common/game_input.h"

#include "pc98/key_codes.h"

namespace torikago::host {

std::optional<std::uint8_t> pad_control_byte(PadControl control) {
  switch (control) {
    case PadControl::kDpadLeft:
      return pc98::kKeyLeft;
    case PadControl::kDpadUp:
      return pc98::kKeyUp;
    case PadControl::kDpadRight:
      return pc98::kKeyRight;
    case PadControl::kDpadDown:
      return pc98::kKeyDown;
    case PadControl::kB:
      return 'b';
    case PadControl::kX:
      return 'r';
    case PadControl::kStart:
      return 'm';
    case PadControl::kA:
      return pc98::kKeyEnter;
    case PadControl::kY:
      break;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> StickDirections::motion(Axis axis, double value) {
  int& held = held_[axis == Axis::kX ? 0 : 1];
  const std::uint8_t negative = axis == Axis::kX ? pc98::kKeyLeft : pc98::kKeyUp;
  const std::uint8_t positive = axis == Axis::kX ? pc98::kKeyRight : pc98::kKeyDown;
  // With kPress about 0.61 and kRelease about 0.37, the values 0.7, 0.5, 0.7 type one key, because
  // 0.5 leaves held at 1. A jump from 0.7 to -0.7 types the opposite key at once.
  if (value <= -kPress && held != -1) {
    held = -1;
    return negative;
  }
  if (value >= kPress && held != 1) {
    held = 1;
    return positive;
  }
  if (value > -kRelease && value < kRelease) held = 0;
  return std::nullopt;
}

std::optional<std::uint8_t> typed_byte(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<std::uint8_t>(ch);
  // Both ranges run in the same order, so a shift is enough: 0xFF71 becomes 0xB1.
  if (ch >= 0xFF61 && ch <= 0xFF9F) return static_cast<std::uint8_t>(ch - 0xFF61 + 0xA1);
  return std::nullopt;
}

}  // namespace torikago::host
