/*
 * Holds one constant table of keys and answers every lookup from it: by the browser's code with a
 * scan, by the key with a direct index. The index works only while the rows stand in the enum's
 * order, which is checked when the program is built. The views and pointers handed out for rows
 * lead into static data, so callers may keep them and never free them.
 */
#include "host/common/physical_keys.h"

#include <iterator>

#include "pc98/key_codes.h"

namespace torikago::host {
namespace {

// The machine's codes as one-byte strings.
constexpr char kLeft[] = {static_cast<char>(pc98::kKeyLeft), 0};
// The closing 0 is what ends the string when the table makes a string_view of it, so a code of 0
// could not be written this way: its view would be empty.
constexpr char kUp[] = {static_cast<char>(pc98::kKeyUp), 0};
constexpr char kRight[] = {static_cast<char>(pc98::kKeyRight), 0};
constexpr char kDown[] = {static_cast<char>(pc98::kKeyDown), 0};
constexpr char kHome[] = {static_cast<char>(pc98::kKeyHome), 0};
// Typed only through the shifted column of the kHome row.
constexpr char kClear[] = {static_cast<char>(pc98::kKeyClear), 0};
// Shared by two rows: the main Enter, found by name, and the keypad's, found by place.
constexpr char kEnter[] = {static_cast<char>(pc98::kKeyEnter), 0};
constexpr char kEsc[] = {static_cast<char>(pc98::kKeyEsc), 0};
constexpr char kBackspace[] = {static_cast<char>(pc98::kKeyBackspace), 0};
constexpr char kTab[] = {static_cast<char>(pc98::kKeyTab), 0};
constexpr char kDelete[] = {static_cast<char>(pc98::kKeyDelete), 0};

using enum KeyFound;

// The machine's keypad has no Num Lock: each of its keys always types its character,
// "." included, whatever the desktop's or the browser's Num Lock says.
constexpr PhysicalKeyRow kTable[] = {
    {PhysicalKey::kArrowLeft, "ArrowLeft", kByPlace, kLeft, kLeft},
    {PhysicalKey::kArrowUp, "ArrowUp", kByPlace, kUp, kUp},
    {PhysicalKey::kArrowRight, "ArrowRight", kByPlace, kRight, kRight},
    {PhysicalKey::kArrowDown, "ArrowDown", kByPlace, kDown, kDown},
    {PhysicalKey::kHome, "Home", kByPlace, kHome, kClear},  // HOME CLR: CLR with Shift
    {PhysicalKey::kEnter, "Enter", kByName, kEnter, kEnter},
    {PhysicalKey::kEscape, "Escape", kByName, kEsc, kEsc},
    {PhysicalKey::kBackspace, "Backspace", kByName, kBackspace, kBackspace},
    {PhysicalKey::kTab, "Tab", kByName, kTab, kTab},
    {PhysicalKey::kDelete, "Delete", kByName, kDelete, kDelete},
    {PhysicalKey::kF1, "F1", kByName, pc98::function_key_bytes(1), pc98::function_key_bytes(1)},
    {PhysicalKey::kF2, "F2", kByName, pc98::function_key_bytes(2), pc98::function_key_bytes(2)},
    {PhysicalKey::kF3, "F3", kByName, pc98::function_key_bytes(3), pc98::function_key_bytes(3)},
    {PhysicalKey::kF4, "F4", kByName, pc98::function_key_bytes(4), pc98::function_key_bytes(4)},
    {PhysicalKey::kF5, "F5", kByName, pc98::function_key_bytes(5), pc98::function_key_bytes(5)},
    {PhysicalKey::kF6, "F6", kByName, pc98::function_key_bytes(6), pc98::function_key_bytes(6)},
    {PhysicalKey::kF7, "F7", kByName, pc98::function_key_bytes(7), pc98::function_key_bytes(7)},
    {PhysicalKey::kNumpad0, "Numpad0", kByPlace, "0", "0"},
    {PhysicalKey::kNumpad1, "Numpad1", kByPlace, "1", "1"},
    {PhysicalKey::kNumpad2, "Numpad2", kByPlace, "2", "2"},
    {PhysicalKey::kNumpad3, "Numpad3", kByPlace, "3", "3"},
    {PhysicalKey::kNumpad4, "Numpad4", kByPlace, "4", "4"},
    {PhysicalKey::kNumpad5, "Numpad5", kByPlace, "5", "5"},
    {PhysicalKey::kNumpad6, "Numpad6", kByPlace, "6", "6"},
    {PhysicalKey::kNumpad7, "Numpad7", kByPlace, "7", "7"},
    {PhysicalKey::kNumpad8, "Numpad8", kByPlace, "8", "8"},
    {PhysicalKey::kNumpad9, "Numpad9", kByPlace, "9", "9"},
    {PhysicalKey::kNumpadEnter, "NumpadEnter", kByPlace, kEnter, kEnter},
    {PhysicalKey::kNumpadAdd, "NumpadAdd", kByPlace, "+", "+"},
    {PhysicalKey::kNumpadSubtract, "NumpadSubtract", kByPlace, "-", "-"},
    {PhysicalKey::kNumpadMultiply, "NumpadMultiply", kByPlace, "*", "*"},
    {PhysicalKey::kNumpadDivide, "NumpadDivide", kByPlace, "/", "/"},
    {PhysicalKey::kNumpadDecimal, "NumpadDecimal", kByPlace, ".", "."},
    {PhysicalKey::kNumpadEqual, "NumpadEqual", kByPlace, "=", "="},
    {PhysicalKey::kNumpadComma, "NumpadComma", kByPlace, ",", ","},
};

constexpr bool in_enum_order() {
  for (std::size_t i = 0; i < std::size(kTable); ++i) {
    // Row i holds the key numbered i + 1, because kOther is 0 and has no row: kArrowLeft is 1 and
    // stands at index 0, kNumpad0 is 18 and stands at 17. The loop walks the rows, not the enum,
    // so a key added at the enum's end needs its row added with it.
    if (kTable[i].key != static_cast<PhysicalKey>(i + 1)) return false;
  }
  return true;
}
static_assert(in_enum_order(), "physical_key_row finds a row by the key's number");

}  // namespace

std::span<const PhysicalKeyRow> physical_key_table() {
  return kTable;
}

PhysicalKey physical_key_of_code(std::string_view code) {
  for (const PhysicalKeyRow& row : kTable) {
    // The whole code must match, case included.
    if (row.code == code) return row.key;
  }
  return PhysicalKey::kOther;
}

const PhysicalKeyRow* physical_key_row(PhysicalKey key) {
  // Tested before the index is made: kOther is 0, and 0 - 1 as a size_t would wrap to a huge
  // index.
  if (key == PhysicalKey::kOther) return nullptr;
  return &kTable[static_cast<std::size_t>(key) - 1];
}

std::string_view physical_key_bytes(PhysicalKey key, bool shift) {
  const PhysicalKeyRow* row = physical_key_row(key);
  // The empty view lets a caller use the result without testing the key first.
  if (row == nullptr) return {};
  // The two columns differ only for kHome; every other row types the same with Shift or without.
  return shift ? row->shifted : row->bytes;
}

bool on_keypad(PhysicalKey key) {
  // Rests on the enum's order: the keypad's keys are its last block and kNumpad0 the first of
  // them. A key that is not on the keypad must therefore go before kNumpad0, with its table row in
  // the same place.
  return key >= PhysicalKey::kNumpad0;
}

}  // namespace torikago::host
