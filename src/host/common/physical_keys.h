#pragma once
// The keys whose bytes come from the key itself, not from the text the layout makes of
// it, and the bytes each gives: one table for every host. A host names its event's key
// here (the desktop from SDL's scancodes and keycodes, the page from the browser's codes)
// and asks the table for the bytes; printable keys give the text the layout types, and
// Ctrl with a letter its control code (pc98::control_code).

#include <cstdint>
#include <span>
#include <string_view>

namespace torikago::host {

enum class PhysicalKey : std::uint8_t {
  kOther,  // a printable key, or one the machine's keyboard did not have
  kArrowLeft,
  kArrowUp,
  kArrowRight,
  kArrowDown,
  kHome,
  kEnter,
  kEscape,
  kBackspace,
  kTab,
  kDelete,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kNumpad0,
  kNumpad1,
  kNumpad2,
  kNumpad3,
  kNumpad4,
  kNumpad5,
  kNumpad6,
  kNumpad7,
  kNumpad8,
  kNumpad9,
  kNumpadEnter,
  kNumpadAdd,
  kNumpadSubtract,
  kNumpadMultiply,
  kNumpadDivide,
  kNumpadDecimal,
  kNumpadEqual,
  kNumpadComma,
};

// How a host finds a key: by its place on the keyboard (the keypad, the cursor keys and
// HOME, which no layout moves), or by the name the layout gives it (Enter, Esc, ...).
enum class KeyFound { kByPlace, kByName };

struct PhysicalKeyRow {
  PhysicalKey key;
  std::string_view code;  // the browser's name of the key (KeyboardEvent.code)
  KeyFound found;
  std::string_view bytes;    // what it types
  std::string_view shifted;  // what it types with Shift
};

// Every row, in the enum's order from kArrowLeft.
std::span<const PhysicalKeyRow> physical_key_table();

// The key the browser's code names; kOther for any code not in the table.
PhysicalKey physical_key_of_code(std::string_view code);

// The row of a key; nullptr for kOther.
const PhysicalKeyRow* physical_key_row(PhysicalKey key);

// The bytes a key types, "" for kOther.
std::string_view physical_key_bytes(PhysicalKey key, bool shift);

// Whether the key is on the numeric keypad: its text, when the system makes one too, is
// the same key typed again.
bool on_keypad(PhysicalKey key);

}  // namespace torikago::host
