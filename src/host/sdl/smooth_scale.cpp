/*
 * Builds lookup tables for the two axes once per size, then blends pixels from them. set_size
 * fills both tables, and area_of and draw only read them, so it has to run first; until then
 * area_of gives an empty area and draw writes nothing. draw takes its loop bounds from area_of.
 */
#include "host/sdl/smooth_scale.h"

#include <algorithm>

#include "pc98/graphics_memory.h"

namespace torikago::host {

void SmoothScale::Axis::make(int target, int frame, int scale_up) {
  const std::int64_t bigger = static_cast<std::int64_t>(frame) * scale_up;
  near.assign(static_cast<std::size_t>(target), 0);
  far.assign(static_cast<std::size_t>(target), 0);
  weight.assign(static_cast<std::size_t>(target), 0);
  // Each range starts empty (first past end), so the min and max below can only grow it.
  first.assign(static_cast<std::size_t>(frame), target);
  end.assign(static_cast<std::size_t>(frame), 0);
  for (int i = 0; i < target; ++i) {
    // The centre of target pixel i on the scaled-up picture, in 1/65536 of its pixels,
    // and the two pixels around it (the edge pixels hold to the edge).
    std::int64_t at =
        ((2 * i + 1) * bigger * 65536) / (2 * static_cast<std::int64_t>(target)) - 32768;
    at = std::clamp<std::int64_t>(at, 0, (bigger - 1) * 65536);
    // With frame 640, scale_up 2 and target 1600, pixel 2 lies at 1.5: scaled pixels 1 and 2,
    // frame pixels 0 and 1, weight 128.
    const std::int64_t left = at >> 16;
    const std::int64_t right = std::min(left + 1, bigger - 1);
    const auto a = static_cast<int>(left / scale_up);
    const auto b = static_cast<int>(right / scale_up);
    const auto k = static_cast<std::size_t>(i);
    near[k] = static_cast<std::uint16_t>(a);
    far[k] = static_cast<std::uint16_t>(b);
    // Within one square both neighbours are the same frame pixel: no blend.
    weight[k] = a == b ? 0 : static_cast<std::uint16_t>((at >> 8) & 0xFF);
    for (int c : {a, b}) {
      const auto ck = static_cast<std::size_t>(c);
      first[ck] = std::min(first[ck], i);
      end[ck] = std::max(end[ck], i + 1);
    }
  }
}

void SmoothScale::set_size(int width, int height, int scale_up) {
  width_ = width;
  height_ = height;
  scale_up_ = scale_up;
  across_.make(width, pc98::kScreenWidth, scale_up);
  down_.make(height, pc98::kScreenHeight, scale_up);
}

// The box's right and bottom are exclusive, hence the - 1. In the 640 to 1600 example, columns 1
// to 2 give x = 2, w = 4. The box must lie within the frame, as the indices are not checked.
SmoothScale::Area SmoothScale::area_of(const pc98::ScreenBox& box) const {
  if (box.right <= box.left || box.bottom <= box.top || width_ == 0) return {};
  const int x0 = across_.first[static_cast<std::size_t>(box.left)];
  const int x1 = across_.end[static_cast<std::size_t>(box.right - 1)];
  const int y0 = down_.first[static_cast<std::size_t>(box.top)];
  const int y1 = down_.end[static_cast<std::size_t>(box.bottom - 1)];
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// a and b blended, b by w of 256, rounded; red and blue in one step, green in another.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  // Returns a whole, top byte included; the masks below clear that byte.
  if (w == 0) return a;
  const std::uint32_t v = 256 - w;
  // The weights sum to 256, so red peaks at 0xFF800000 with its rounding half and still fits 32
  // bits, while blue stays below red's bits.
  const std::uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8;
  const std::uint32_t g = ((a & 0x00FF00u) * v + (b & 0x00FF00u) * w + 0x008000u) >> 8;
  return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}
}  // namespace

void SmoothScale::draw(const std::uint32_t* frame, std::uint32_t* dst, int dst_pitch,
                       const pc98::ScreenBox& box) const {
  const Area area = area_of(box);
  constexpr int kW = pc98::kScreenWidth;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const auto yk = static_cast<std::size_t>(y);
    const std::uint32_t* top = frame + down_.near[yk] * kW;
    const std::uint32_t* bottom = frame + down_.far[yk] * kW;
    const std::uint32_t wy = down_.weight[yk];
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch;
    for (int x = area.x; x < area.x + area.w; ++x) {
      const auto xk = static_cast<std::size_t>(x);
      const std::uint16_t a = across_.near[xk], b = across_.far[xk];
      const std::uint32_t wx = across_.weight[xk];
      // Across first, then down: each step rounds, so the order must be the same for every box.
      out[x] = blend(blend(top[a], top[b], wx), blend(bottom[a], bottom[b], wx), wy);
    }
  }
}

}  // namespace torikago::host
