#include "host/web/page_keys.h"

#include <cmath>

#include "pc98/key_codes.h"

namespace torikago::host {

namespace {

// "Digit7" -> '7' for a prefix and a following single digit.
std::optional<std::uint8_t> digit_after(std::string_view code, std::string_view prefix) {
  if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) {
    return std::nullopt;
  }
  const char d = code.back();
  if (d < '0' || d > '9') return std::nullopt;
  return static_cast<std::uint8_t>(d);
}

}  // namespace

std::optional<std::uint8_t> page_key_byte(const PageKey& k) {
  // The keypad first, by position: with Num Lock off the browser reports its digits as
  // cursor and editing keys, but on the game's keyboard they are always digits.
  if (auto d = digit_after(k.code, "Numpad")) return d;
  if (k.code == "NumpadEnter") return pc98::kKeyEnter;
  if (k.code == "ArrowLeft") return pc98::kKeyLeft;
  if (k.code == "ArrowUp") return pc98::kKeyUp;
  if (k.code == "ArrowRight") return pc98::kKeyRight;
  if (k.code == "ArrowDown") return pc98::kKeyDown;
  if (k.key == "Enter") return pc98::kKeyEnter;
  if (k.key == "Escape") return pc98::kKeyEsc;
  if (k.key == " " || k.code == "Space") return pc98::kKeySpace;
  if (k.key == "Backspace") return pc98::kKeyBackspace;
  if (k.key == "Tab") return pc98::kKeyTab;
  if (k.key == "Delete") return pc98::kKeyDelete;
  if (k.key == "Home") return k.shift ? pc98::kKeyClear : pc98::kKeyHome;
  // Printable characters as the layout types them (Shift and Caps Lock included), as on
  // the desktop.
  if (k.key.size() == 1 && k.key[0] >= 0x20 && k.key[0] < 0x7F) {
    return static_cast<std::uint8_t>(k.key[0]);
  }
  return std::nullopt;
}

std::optional<std::uint8_t> pad_button_byte(int index) {
  switch (static_cast<PadButton>(index)) {
    case PadButton::DpadLeft:
      return pc98::kKeyLeft;
    case PadButton::DpadUp:
      return pc98::kKeyUp;
    case PadButton::DpadRight:
      return pc98::kKeyRight;
    case PadButton::DpadDown:
      return pc98::kKeyDown;
    case PadButton::B:
      return 'b';
    case PadButton::X:
      return 'r';
    case PadButton::Start:
      return 'm';
    case PadButton::A:
      return pc98::kKeyEnter;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint8_t> PadStick::motion(int axis, double value) {
  if (axis != 0 && axis != 1) return std::nullopt;
  int& held = held_[axis];
  const std::uint8_t negative = axis == 0 ? pc98::kKeyLeft : pc98::kKeyUp;
  const std::uint8_t positive = axis == 0 ? pc98::kKeyRight : pc98::kKeyDown;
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

std::optional<std::uint8_t> swipe_byte(double dx, double dy, double min_distance) {
  if (std::hypot(dx, dy) < min_distance) return std::nullopt;
  if (std::fabs(dx) >= std::fabs(dy)) return dx < 0 ? pc98::kKeyLeft : pc98::kKeyRight;
  return dy < 0 ? pc98::kKeyUp : pc98::kKeyDown;
}

}  // namespace torikago::host
