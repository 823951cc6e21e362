#include "host/web/page_keys.h"

#include <cmath>

#include "pc98/key_codes.h"
#include "pc98/utf8.h"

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

std::string page_key_bytes(const PageKey& k) {
  const auto one = [](std::uint8_t byte) { return std::string(1, static_cast<char>(byte)); };
  // The keypad first, by position: with Num Lock off the browser reports its digits as
  // cursor and editing keys, but on the game's keyboard they are always digits.
  if (auto d = digit_after(k.code, "Numpad")) return one(*d);
  if (k.code == "NumpadEnter") return one(pc98::kKeyEnter);
  if (k.code == "ArrowLeft") return one(pc98::kKeyLeft);
  if (k.code == "ArrowUp") return one(pc98::kKeyUp);
  if (k.code == "ArrowRight") return one(pc98::kKeyRight);
  if (k.code == "ArrowDown") return one(pc98::kKeyDown);
  if (k.key == "Enter") return one(pc98::kKeyEnter);
  if (k.key == "Escape") return one(pc98::kKeyEsc);
  if (k.key == "Backspace") return one(pc98::kKeyBackspace);
  if (k.key == "Tab") return one(pc98::kKeyTab);
  if (k.key == "Delete") return one(pc98::kKeyDelete);
  if (k.key == "Home") return one(k.shift ? pc98::kKeyClear : pc98::kKeyHome);
  if (k.key.size() >= 2 && k.key[0] == 'F') {
    int n = 0;
    for (const char c : k.key.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : 99;
    return std::string(pc98::function_key_bytes(n));
  }
  // Ctrl with a letter makes a control code (the layout's letter, whatever the case).
  if (k.ctrl && k.key.size() == 1) {
    const char c = k.key[0];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return one(pc98::control_code(c));
    return "";
  }
  // Printable characters and half-width katakana as the layout types them (Shift and
  // Caps Lock included).
  pc98::Utf8Decoder decoder;
  char32_t ch = 0;
  int characters = 0;
  for (const char c : k.key) characters += decoder.feed(static_cast<std::uint8_t>(c), ch);
  if (characters != 1) return "";  // a key's name ("Shift", "F12")
  if (ch >= 0x20 && ch < 0x7F) return one(static_cast<std::uint8_t>(ch));
  if (ch >= 0xFF61 && ch <= 0xFF9F) return one(static_cast<std::uint8_t>(ch - 0xFF61 + 0xA1));
  return "";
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
