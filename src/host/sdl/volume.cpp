#include "host/sdl/volume.h"

#include <algorithm>
#include <cmath>

namespace torikago::host {

Volume::Volume(int percent, bool muted)
    : percent_(std::clamp(percent / kStep * kStep, 0, kMax)), muted_(muted) {}

// A step while muted unmutes first: the player who turns the sound up wants to hear it.
void Volume::down() {
  muted_ = false;
  percent_ = std::max(0, percent_ - kStep);
}

void Volume::up() {
  muted_ = false;
  percent_ = std::min(kMax, percent_ + kStep);
}

void Volume::toggle_mute() {
  muted_ = !muted_;
}

float Volume::gain() const {
  if (muted_ || percent_ == 0) return 0.0f;
  const double decibels = -kStepDecibels * (kMax - percent_) / kStep;
  return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

std::string Volume::title() const {
  if (muted_) return "torikago - sound off";
  return "torikago - sound " + std::to_string(percent_) + "%";
}

}  // namespace torikago::host
