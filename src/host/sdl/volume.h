#pragma once
// The player's sound level: F9 and F10 step it down and up, F8 mutes and unmutes. The
// game's beeper is never touched; the level is a gain on the desktop's sound output.

#include <string>

#include "pc98/sound_level.h"

namespace torikago::host {

class Volume {
 public:
  static constexpr int kStep = pc98::kLevelStep;  // percent
  static constexpr int kMax = pc98::kLevelMax;

  Volume(int percent, bool muted);

  void down();
  void up();
  void toggle_mute();

  int percent() const { return percent_; }
  bool muted() const { return muted_; }
  // The factor on every sample (pc98::level_gain: 3 dB a step, 0 when muted or at 0%).
  float gain() const;
  // What the window's title shows for a moment after a change.
  std::string title() const;

 private:
  int percent_;
  bool muted_;
};

}  // namespace torikago::host
