#pragma once
// The player's sound level: F9 and F10 step it down and up, F8 mutes and unmutes. The
// game's beeper is never touched; the level is a gain on the desktop's sound output.

#include <string>

namespace torikago::host {

class Volume {
 public:
  static constexpr int kStep = 10;  // percent
  static constexpr int kMax = 100;

  Volume(int percent, bool muted);

  void down();
  void up();
  void toggle_mute();

  int percent() const { return percent_; }
  bool muted() const { return muted_; }
  // The factor on every sample: each step of 10% is kStepDecibels, so every step sounds
  // as large as the next (-3 dB at 90%, -15 dB at 50%, -27 dB at 10%); 0 when muted or
  // at 0%.
  static constexpr double kStepDecibels = 3.0;
  float gain() const;
  // What the window's title shows for a moment after a change.
  std::string title() const;

 private:
  int percent_;
  bool muted_;
};

}  // namespace torikago::host
