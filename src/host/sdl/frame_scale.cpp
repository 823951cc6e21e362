/*
 * Works out the rectangle the picture takes in a window or on a screen, and copies a box of the
 * frame there at a whole-number scale. place_picture asks shown_fit which rule applies, takes the
 * whole-number size or that of fitting_size, and centres it. Nothing is kept between calls, and
 * scale_box does no clipping of its own.
 */
#include "host/sdl/frame_scale.h"

#include <algorithm>
#include <cstring>

namespace torikago::host {

namespace {
constexpr int kWidth = pc98::kScreenWidth;
constexpr int kHeight = pc98::kScreenHeight;
}  // namespace

namespace {
// The largest rectangle of the picture's shape within width x height.
void fitting_size(int width, int height, int& w, int& h) {
  // Cross-multiplied, so the shapes compare without rounding: 1366 x 768 gives 546400 against
  // 491520, so the height limits and the width is 768 * 640 / 400 = 1228.
  if (static_cast<long>(width) * kHeight > static_cast<long>(height) * kWidth) {
    h = height;
    w = height * kWidth / kHeight;
  } else {
    w = width;
    h = width * kHeight / kWidth;
  }
}
}  // namespace

PictureFit shown_fit(int width, int height, bool full_screen, PictureFit fit) {
  if (width < kWidth || height < kHeight) return PictureFit::fit;
  if (fit != PictureFit::automatic) return fit;
  if (!full_screen) return PictureFit::fit;
  int w = 0, h = 0;
  fitting_size(width, height, w, h);
  const int whole = std::min(width / kWidth, height / kHeight) * kWidth;
  // Four fifths in integers: at 1920 x 1080, 1280 * 5 = 6400 is below 1728 * 4 = 6912, so it fits;
  // at 2560 x 1440, 9600 against 9216 stays whole.
  return whole * 5 >= w * 4 ? PictureFit::whole : PictureFit::fit;
}

Placement place_picture(int width, int height, bool full_screen, PictureFit fit) {
  Placement p;
  const int whole = std::max(1, std::min(width / kWidth, height / kHeight));
  int w = kWidth * whole;
  int h = kHeight * whole;
  if (shown_fit(width, height, full_screen, fit) == PictureFit::fit)
    fitting_size(width, height, w, h);
  p.w = w;
  p.h = h;
  p.x = (width - w) / 2;
  p.y = (height - h) / 2;
  if (w % kWidth == 0 && w / kWidth * kHeight == h) {
    p.scale = w / kWidth;
  } else {
    // Rounded up, so the smooth step after it only shrinks: 1728 x 1080 gives 3.
    p.smooth_up = std::max((w + kWidth - 1) / kWidth, (h + kHeight - 1) / kHeight);
  }
  return p;
}

void scale_box(const std::uint32_t* frame, std::uint32_t* dst, int dst_pitch, int x, int y,
               int scale, const pc98::ScreenBox& box) {
  const int width = box.right - box.left;
  if (width <= 0) return;
  const auto row_bytes = static_cast<std::size_t>(width * scale) * sizeof(std::uint32_t);
  for (int sy = box.top; sy < box.bottom; ++sy) {
    const std::uint32_t* in = frame + sy * kWidth + box.left;
    // One offset, so that a negative x or y (a dst that starts at the box) stays in range.
    std::uint32_t* first =
        dst + (static_cast<long>(y + sy * scale) * dst_pitch + x + box.left * scale);
    if (scale == 1) {
      std::memcpy(first, in, row_bytes);
      continue;
    }
    std::uint32_t* out = first;
    for (int i = 0; i < width; ++i) {
      const std::uint32_t v = in[i];
      for (int k = 0; k < scale; ++k) *out++ = v;
    }
    // The other rows of the square are copies of the first.
    for (int k = 1; k < scale; ++k) std::memcpy(first + k * dst_pitch, first, row_bytes);
  }
}

}  // namespace torikago::host
