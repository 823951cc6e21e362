#pragma once
// The input rules every host shares, in one place: a gamepad's controls, its stick, and
// which typed characters the machine's keyboard could type. Each host turns its own
// events (SDL's, the browser's) into these names and asks here for the byte.

#include <cstdint>
#include <optional>

namespace torikago::host {

// A gamepad's controls by their place on the pad, whatever the host calls them.
enum class PadControl { kDpadLeft, kDpadUp, kDpadRight, kDpadDown, kA, kB, kX, kY, kStart };

// The byte a pressed control types in play: the D-pad the cursor keys, B one move back,
// X restart, Start the menu, A Enter. Y types nothing here (the desktop's menu dial has it).
std::optional<std::uint8_t> pad_control_byte(PadControl control);

// Turns the left stick's position into cursor keys: a direction fires once when the
// stick passes the press threshold and again only after it has come back to the middle.
class StickDirections {
 public:
  // Fractions of the full swing.
  static constexpr double kPress = 20000.0 / 32767.0;
  static constexpr double kRelease = 12000.0 / 32767.0;
  enum class Axis { kX, kY };
  // Feeds one axis's position (-1 left or up .. 1 right or down); returns the cursor key
  // to type, if any.
  std::optional<std::uint8_t> motion(Axis axis, double value);

 private:
  int held_[2] = {0, 0};  // -1, 0 or 1: the direction held on each axis
};

// The byte of one typed character: printable ASCII as itself, half-width katakana (as a
// Japanese layout's kana mode types them) as its one-byte code 0xA1..0xDF; nothing for a
// character the machine's keyboard could not type.
std::optional<std::uint8_t> typed_byte(char32_t ch);

}  // namespace torikago::host
