#pragma once
// The bytes the machine's keyboard gives for its keys: one home for every host (the
// desktop's key table, the page's, the simulation's key scripts), the game's command keys
// and the solver's printed moves.

#include <cstdint>
#include <string_view>

namespace torikago::pc98 {

// The cursor keys give control codes, not escape sequences.
inline constexpr std::uint8_t kKeyLeft = 0x08;
inline constexpr std::uint8_t kKeyDown = 0x0A;
inline constexpr std::uint8_t kKeyUp = 0x0B;
inline constexpr std::uint8_t kKeyRight = 0x0C;
// BS gives the same code as cursor left, so it takes a move back too.
inline constexpr std::uint8_t kKeyBackspace = 0x08;
inline constexpr std::uint8_t kKeyTab = 0x09;
inline constexpr std::uint8_t kKeyEnter = 0x0D;
inline constexpr std::uint8_t kKeyEsc = 0x1B;
inline constexpr std::uint8_t kKeySpace = 0x20;
inline constexpr std::uint8_t kKeyDelete = 0x7F;
// HOME CLR: CLR alone, HOME with Shift.
inline constexpr std::uint8_t kKeyClear = 0x1A;
inline constexpr std::uint8_t kKeyHome = 0x1E;

// The digits of the numeric keypad that steer as the cursor keys do.
inline constexpr std::uint8_t kDigitLeft = '4';
inline constexpr std::uint8_t kDigitUp = '8';
inline constexpr std::uint8_t kDigitRight = '6';
inline constexpr std::uint8_t kDigitDown = '2';

// Ctrl with a letter gives its control code: Ctrl+A 0x01 ... Ctrl+Z 0x1A.
constexpr std::uint8_t control_code(char letter) {
  return static_cast<std::uint8_t>(letter & 0x1F);
}

// f.1 to f.7 as the system's default key assignment sends them: ESC and a letter; ""
// for any other number.
constexpr std::string_view function_key_bytes(int n) {
  constexpr std::string_view kKeys[] = {"\x1bS",
                                        "\x1bT",
                                        "\x1bU",
                                        "\x1bV",
                                        "\x1bW",
                                        "\x1b"
                                        "E",
                                        "\x1bJ"};
  return n >= 1 && n <= 7 ? kKeys[n - 1] : std::string_view();
}

}  // namespace torikago::pc98
