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
  return pc98::level_gain(percent_, muted_);
}

std::string Volume::title() const {
  if (muted_) return "torikago - sound off";
  return "torikago - sound " + std::to_string(percent_) + "%";
}

}  // namespace torikago::host
