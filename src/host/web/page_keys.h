#pragma once
// The page's keys, gamepad buttons, swipes and on-screen buttons as the key bytes the game
// reads: the same bytes the desktop gives for the same keys. No browser type appears here,
// so the table is built and tested natively too.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The bytes of a pressed key, "" for keys that make none: the desktop's for the same
// key. Keypad digits give their digit whatever the Num Lock state; printable characters
// and half-width katakana come as the layout types them; Ctrl with a letter gives its
// control code; f.1 to f.7 their escape sequences.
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

// The byte of a pressed gamepad button, as on the desktop: the D-pad gives the cursor
// keys, B one move back, X restart, Start the menu, A Enter.
std::optional<std::uint8_t> pad_button_byte(int index);

// Turns the left stick's position (each axis -1..1) into cursor keys: a direction fires once
// when the stick passes the press threshold and again only after it came back to the middle.
// The thresholds are the desktop's, as fractions of the full swing.
class PadStick {
 public:
  static constexpr double kPress = 20000.0 / 32767.0;
  static constexpr double kRelease = 12000.0 / 32767.0;
  // Feeds one axis (0 = x, 1 = y); returns the cursor key to type, if any.
  std::optional<std::uint8_t> motion(int axis, double value);

 private:
  int held_[2] = {0, 0};  // -1, 0 or 1: the direction held on each axis
};

// What a tap types: Enter, which ends a "press any key" wait and means nothing in the
// menu or in play.
inline constexpr std::uint8_t kTapKey = pc98::kKeyEnter;

// A swipe on the page: the cursor key of its main direction, or nothing when it moved less
// than min_distance (a tap). Screen y grows downwards.
std::optional<std::uint8_t> swipe_byte(double dx, double dy, double min_distance);

}  // namespace torikago::host
