#pragma once
// The play commands read from the keyboard.

#include <cstdint>
#include <functional>

#include "game/surroundings.h"
#include "pc98/machine.h"

namespace torikago::game {

// What a key asks of the play loop. The four directions keep the board's numbering of
// tilts (1 left, 2 up, 3 right, 4 down), the numbers a move record holds.
enum class Command : std::int16_t {
  kNone = -1,  // a key without meaning
  kLeft = 1,
  kUp = 2,
  kRight = 3,
  kDown = 4,
  kBack,      // B: take back one move
  kRestart,   // R: back to the stage's start
  kMenu,      // M: leave for the menu
  kHint,      // H, when hints are on
  kRedo,      // F, when redo is on
  kAnswerIn,  // no key: an answer the game put a question for came in
};

constexpr bool is_direction(Command c) {
  return c >= Command::kLeft && c <= Command::kDown;
}

// The board's tilt number 1..4 of a direction command.
constexpr int direction_of(Command c) {
  return static_cast<int>(c);
}

// The direction command of a tilt number 1..4, as a move record holds it.
constexpr Command direction_command(int direction) {
  return static_cast<Command>(direction);
}

// The two values key_in keeps from one call to the next.
struct KeyIn {
  std::int16_t c = 0;  // the last key read, letters folded to lower case
  // "hoko" (direction), though it holds every command of the key, not only the four
  // directions.
  Command hoko = Command::kNone;
};

// The command of a (folded) key among the arrows, the keypad's steering digits and B, R, M.
Command command_of(std::int16_t key);

// The keypad digit that steers in a direction 1..4 (4 left, 8 up, 6 right, 2 down), as a
// solution is written for typing; '?' for any other number.
char direction_digit(int direction);

// Reads keys until one means a command and returns it (kHint for H when hint_key is set,
// kRedo for F when redo_key is set); others are dropped. With `answer_in`, returns
// kAnswerIn as soon as it tells an answer came in instead, the last key kept as it was.
Command key_in(pc98::Machine& m, KeyIn& k, bool hint_key = false, bool redo_key = false,
               const std::function<bool()>& answer_in = {});

}  // namespace torikago::game
