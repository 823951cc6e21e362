#pragma once
// The play commands read from the keyboard.

#include <cstdint>

#include "pc98/machine.h"

namespace torikago::game {

// The two values key_in keeps from one call to the next.
struct KeyIn {
  std::int16_t c = 0;  // the last key read, letters folded to lower case
  // "hoko" (direction), though it holds every command code of the key, not only the four
  // directions: 1..4, 5 back, 6 restart, 7 menu, -1 for a key without meaning.
  std::int16_t hoko = 0;
};

// The command code of a (folded) key: 1..4 directions, 5 back, 6 restart, 7 menu; -1 none.
std::int16_t command_of(std::int16_t key);

// The keypad digit that steers in a direction 1..4 (4 left, 8 up, 6 right, 2 down), as a
// solution is written for typing; '?' for any other number.
char direction_digit(int direction);

// The hint command, for H when hints are on; the redo command, for F when redo is on.
inline constexpr int kHintCommand = 8;
inline constexpr int kRedoCommand = 9;
// No key: an answer the program put a question for came in (Host::take_answer_in).
inline constexpr int kAnswerIn = 10;

// Reads keys until one means a command and returns its code 1..7 (or kHintCommand for H
// when hint_key is set, kRedoCommand for F when redo_key is set); others are dropped.
// With answer_wakes, returns kAnswerIn as soon as such an answer comes in instead, the
// last key kept as it was.
int key_in(pc98::Machine& m, KeyIn& k, bool hint_key = false, bool redo_key = false,
           bool answer_wakes = false);

}  // namespace torikago::game
