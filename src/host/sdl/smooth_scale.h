#pragma once
// The sharp-bilinear picture on the CPU, box by box. Each pixel of the target is a
// blend of at most four pixels of the frame, as the frame scaled up by whole squares and
// then smoothed to the target's size would give it; its weights depend on its place
// alone, so redrawing only the pixels a changed box reaches gives the same bytes as
// redrawing the whole picture. (SDL's own stretch works on whole rectangles: a part of
// the picture stretched alone would round differently and show seams.)

#include <cstdint>
#include <vector>

#include "pc98/changed_area.h"

namespace torikago::host {

class SmoothScale {
 public:
  // The target's size and the whole number the frame is first scaled up by.
  void set_size(int width, int height, int scale_up);
  bool has_size(int width, int height, int scale_up) const {
    return width == width_ && height == height_ && scale_up == scale_up_;
  }

  // The target's rectangle that the frame's box reaches: x, y, w, h in target pixels.
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Area area_of(const pc98::ScreenBox& box) const;

  // Writes that area from the frame (640 x 400 of 0xRRGGBB) into dst, whose (0, 0) is the
  // target's corner; dst_pitch in pixels.
  void draw(const std::uint32_t* frame, std::uint32_t* dst, int dst_pitch,
            const pc98::ScreenBox& box) const;

 private:
  // One axis of the target: for each of its pixels the two frame pixels it blends and
  // the second one's weight (of 256); for each frame pixel the target pixels it reaches.
  struct Axis {
    std::vector<std::uint16_t> near, far;
    std::vector<std::uint16_t> weight;
    std::vector<int> first, end;
    void make(int target, int frame, int scale_up);
  };
  int width_ = 0, height_ = 0, scale_up_ = 0;
  Axis across_, down_;
};

}  // namespace torikago::host
