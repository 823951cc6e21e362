#pragma once
// Stage 0's solutions the C++ tests play, by their number of moves (its target is 16), as
// keypad digits after the stage's own digit: one home for these key strings in C++.
// Scripts and the page tests ask torikago-solve for the fewest-move one; the page tests
// keep their over-target solve in JavaScript.

#include <string>
#include <string_view>

namespace torikago::testing {

inline constexpr const char* kStage0In16 = "8684262428486868";
inline constexpr const char* kStage0In18 = "648486262428486868";
inline constexpr const char* kStage0In20 = "26464624868482426262";
inline constexpr const char* kStage0In25 = "8626846848486262428486868";

// The keys that choose stage 0 at the menu, play SOLVE, then AFTER (a leaving key, a wait).
inline std::string stage0_play(std::string_view solve, std::string_view after = "") {
  std::string keys = "0";
  keys.append(solve).append(after);
  return keys;
}

}  // namespace torikago::testing
