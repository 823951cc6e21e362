#pragma once
// A 640 x 400 screen of the machine model with the game's display device and the
// pictures loaded from the picture file's bytes, so the review boards, the menu corner
// and the farewell are drawn by the game's own routines.

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/display_device.h"
#include "draw/pictures.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"

namespace torikago::pictures {

class Screen {
 public:
  // `file`: the whole picture file, as the game reads it.
  explicit Screen(const std::vector<std::uint8_t>& file);

  draw::DisplayDevice& device() { return device_; }
  const draw::Pictures& pictures() const { return *pictures_; }
  std::uint8_t at(int x, int y) const { return machine_->vram.px[y][x]; }

 private:
  sim::SimHost host_;
  std::unique_ptr<pc98::Machine> machine_;
  draw::DisplayDevice device_;
  std::unique_ptr<draw::Pictures> pictures_;
};

}  // namespace torikago::pictures
