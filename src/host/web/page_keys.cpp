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
  if (const auto byte = typed_byte(ch)) return one(*byte);
  return "";
}

std::optional<PadControl> pad_control(int index) {
  switch (static_cast<PadButton>(index)) {
    case PadButton::DpadLeft:
      return PadControl::kDpadLeft;
    case PadButton::DpadUp:
      return PadControl::kDpadUp;
    case PadButton::DpadRight:
      return PadControl::kDpadRight;
    case PadButton::DpadDown:
      return PadControl::kDpadDown;
    case PadButton::A:
      return PadControl::kA;
    case PadButton::B:
      return PadControl::kB;
    case PadButton::X:
      return PadControl::kX;
    case PadButton::Y:
      return PadControl::kY;
    case PadButton::Start:
      return PadControl::kStart;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> pad_button_byte(int index) {
  const auto control = pad_control(index);
  return control ? pad_control_byte(*control) : std::nullopt;
}

std::optional<std::uint8_t> swipe_byte(double dx, double dy, double min_distance) {
  if (std::hypot(dx, dy) < min_distance) return std::nullopt;
  if (std::fabs(dx) >= std::fabs(dy)) return dx < 0 ? pc98::kKeyLeft : pc98::kKeyRight;
  return dy < 0 ? pc98::kKeyUp : pc98::kKeyDown;
}

}  // namespace torikago::host
