#pragma once
// The player's sound level, the same on every host: ten steps of 10 %, each kStepDecibels
// below the next, so every step sounds as large as the next (-3 dB at 90 %, -15 dB at
// 50 %, -27 dB at 10 %), and 0 % or muted silent. It is a gain on the host's sound output;
// the game's beeper is never touched.

#include <cmath>

namespace torikago::pc98 {

inline constexpr int kLevelStep = 10;  // percent
inline constexpr int kLevelMax = 100;
inline constexpr double kStepDecibels = 3.0;

inline float level_gain(int percent, bool muted) {
  if (muted || percent <= 0) return 0.0f;
  const double decibels = -kStepDecibels * (kLevelMax - percent) / kLevelStep;
  return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

}  // namespace torikago::pc98
