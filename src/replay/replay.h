#pragma once
// One play of one stage, kept to be watched again, proved by the simulation and shared:
// the stage, the options that change what is shown, and every key the program read in
// the stage with its time. The game is deterministic in the keys it reads, so these
// alone give the same play on every host; the times give its pace.

#include <cstdint>
#include <string>
#include <vector>

namespace torikago::replay {

inline constexpr int kReplayVersion = 2;

struct ReplayKey {
  std::int64_t us = 0;  // microseconds since the stage began: when the program read it
  std::uint8_t byte = 0;
  friend bool operator==(const ReplayKey&, const ReplayKey&) = default;
};

struct Replay {
  // "0" to "9": a built-in stage; otherwise the share code of a pack of this one stage.
  std::string stage = "0";
  bool english = false;
  int speed = 1;        // 1, 2, 4 or 8
  bool hints = false;   // the hint option was on (H and the dead-end warning show)
  bool hinted = false;  // a hint was shown: the play sets no record
  bool redo = false;
  bool target = false;
  // Microseconds the menu waited for the stage's digit: from its first key read (the first
  // after the play before) until it read the digit, other keys typed meanwhile included.
  std::int64_t chosen_after_us = 0;
  std::vector<ReplayKey> keys;
  // What the play came to, for people and file names; a check plays the keys instead.
  bool solved = false;
  int moves = 0;

  bool builtin_stage() const { return stage.size() == 1 && stage[0] >= '0' && stage[0] <= '9'; }
  friend bool operator==(const Replay&, const Replay&) = default;
};

struct ReadReplay {
  Replay replay;
  std::string error;  // non-empty: not a replay this program reads, and why
};

}  // namespace torikago::replay
