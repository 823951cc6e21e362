#pragma once
// The page's keys, gamepad buttons, swipes and on-screen buttons as the key bytes the game
// reads: the same bytes the desktop gives for the same keys. No browser type appears here,
// so the table is built and tested natively too.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/common/game_input.h"
#include "host/common/physical_keys.h"
#include "pc98/key_codes.h"

namespace torikago::host {

// A key press as the browser reports it: `code` names the physical key ("KeyB",
// "Numpad4", "ArrowLeft"), `key` what it types on the current layout ("b", "B", "Enter").
struct PageKey {
  std::string_view code;
  std::string_view key;
  bool shift = false;
  bool caps_lock = false;
  bool ctrl = false;
};

// The bytes of a pressed key, "" for keys that make none: the shared table's for its keys
// (host/common/physical_keys.h), the keypad's whatever the Num Lock state; printable
// characters and half-width katakana as the layout types them; Ctrl with a letter its
// control code.
std::string page_key_bytes(const PageKey& k);

// Buttons of the browser's "standard" gamepad layout, by index.
enum class PadButton : int {
  A = 0,
  B = 1,
  X = 2,
  Y = 3,
  Start = 9,
  DpadUp = 12,
  DpadDown = 13,
  DpadLeft = 14,
  DpadRight = 15,
};

// A button of the standard layout as the pad's control; nothing for the others.
std::optional<PadControl> pad_control(int index);
// The byte a pressed button types in play (pad_control_byte).
std::optional<std::uint8_t> pad_button_byte(int index);

// What a tap types: Enter, which ends a "press any key" wait and means nothing in the
// menu or in play.
inline constexpr std::uint8_t kTapKey = pc98::kKeyEnter;

// A swipe on the page: the cursor key of its main direction, or nothing when it moved less
// than min_distance (a tap). Screen y grows downwards.
std::optional<std::uint8_t> swipe_byte(double dx, double dy, double min_distance);

}  // namespace torikago::host
