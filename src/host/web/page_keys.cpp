#include "host/web/page_keys.h"

#include <cmath>

#include "pc98/key_codes.h"
#include "pc98/utf8.h"

namespace torikago::host {

namespace {

// The key of the shared table the browser's event is: the keypad, the cursor keys and HOME
// by their code, the others by the name the layout gives them; kOther for any other key.
PhysicalKey physical_key(const PageKey& k) {
  const PhysicalKey placed = physical_key_of_code(k.code);
  if (placed != PhysicalKey::kOther && physical_key_row(placed)->found == KeyFound::kByPlace) {
    return placed;
  }
  const PhysicalKey named = physical_key_of_code(k.key);
  if (named != PhysicalKey::kOther && physical_key_row(named)->found == KeyFound::kByName) {
    return named;
  }
  return PhysicalKey::kOther;
}

}  // namespace

std::string page_key_bytes(const PageKey& k) {
  const auto one = [](std::uint8_t byte) { return std::string(1, static_cast<char>(byte)); };
  if (const PhysicalKey key = physical_key(k); key != PhysicalKey::kOther) {
    return std::string(physical_key_bytes(key, k.shift));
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
