/*
 * Turns key presses into command numbers through one table, which also serves the other way round
 * to name the keypad digit of a direction. key_in waits until a key means something and leaves
 * that key and its command in the caller's KeyIn.
 */
#include "game/key_in.h"

#include <optional>

#include "pc98/key_codes.h"

namespace torikago::game {
namespace {

struct KeyCommand {
  std::int16_t key;
  std::int16_t command;
};

// The cursor keys and the numeric keypad's 4, 8, 6, 2 steer; b, r, m are the commands.
constexpr KeyCommand kKeyTable[] = {
    {pc98::kKeyLeft, 1},
    {pc98::kKeyUp, 2},
    {pc98::kKeyRight, 3},
    {pc98::kKeyDown, 4},
    {pc98::kDigitLeft, 1},
    {pc98::kDigitUp, 2},
    {pc98::kDigitRight, 3},
    {pc98::kDigitDown, 4},
    {'b', 5},
    {'r', 6},
    {'m', 7},
};

}  // namespace

std::int16_t command_of(std::int16_t key) {
  for (const KeyCommand& entry : kKeyTable) {
    if (entry.key == key) return entry.command;
  }
  return -1;
}

char direction_digit(int direction) {
  // The table's keypad entries, the same keys that steer.
  for (const KeyCommand& entry : kKeyTable) {
    // Directions 1 to 4 each stand in the table twice, so the digit test picks the keypad entry.
    // Command 5 matches only 'b' and ends in '?'.
    if (entry.command == direction && entry.key >= '0' && entry.key <= '9') {
      return static_cast<char>(entry.key);
    }
  }
  return '?';
}

int key_in(pc98::Machine& m, KeyIn& k, bool hint_key, bool redo_key, bool answer_wakes) {
  for (;;) {
    if (answer_wakes) {
      const std::optional<std::uint8_t> key = m.read_key_or_answer();
      // Returns before k is touched, so it keeps its earlier key and command.
      if (!key) return kAnswerIn;
      k.c = *key;
    } else {
      k.c = m.read_key();
    }
    // Capitals are folded before any comparison: 'B' (66) becomes 'b' (98), command 5.
    if (k.c >= 'A' && k.c <= 'Z') k.c = static_cast<std::int16_t>(k.c + 32);
    // With its flag off, 'h' or 'f' falls through to the table, which has neither, and is ignored
    // like any unknown key.
    k.hoko = hint_key && k.c == 'h'   ? std::int16_t{kHintCommand}
             : redo_key && k.c == 'f' ? std::int16_t{kRedoCommand}
                                      : command_of(k.c);
    if (k.hoko != -1) return k.hoko;
  }
}

}  // namespace torikago::game
