// The CPU's sharp-bilinear picture: redrawing only the changed boxes gives the bytes of
// the whole picture drawn again, at every size in between, and the blend is the one of
// the frame scaled up by whole squares and then smoothed.
#include "host/sdl/smooth_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "host/sdl/frame_scale.h"
#include "pc98/graphics_memory.h"

namespace torikago::host {
namespace {

constexpr int kW = pc98::kScreenWidth;
constexpr int kH = pc98::kScreenHeight;

struct Size {
  const char* what;
  int width, height;
  bool full_screen;
};
const Size kSizes[] = {
    {"1000 x 700 window", 1000, 700, false},      {"1600 x 1000 window", 1600, 1000, false},
    {"1366 x 768 full screen", 1366, 768, true},  {"800 x 600 window", 800, 600, false},
    {"a screen smaller than x1", 600, 360, true},
};

std::vector<std::uint32_t> noise(std::mt19937& random) {
  std::vector<std::uint32_t> frame(kW * kH);
  for (auto& v : frame) v = random() & 0xFFFFFFu;
  return frame;
}

TEST(SmoothScale, ChangedBoxesGiveTheWholePicturesBytes) {
  std::mt19937 random(7);
  for (const Size& s : kSizes) {
    const Placement p = place_picture(s.width, s.height, s.full_screen, PictureFit::fit);
    ASSERT_EQ(p.scale, 0) << s.what;
    SmoothScale smooth;
    smooth.set_size(p.w, p.h, p.smooth_up);
    // A row longer than the picture, whose extra pixels nothing may touch.
    const int pitch = p.w + 3;
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    std::vector<std::uint32_t> frame = noise(random);
    std::vector<std::uint32_t> boxwise(static_cast<std::size_t>(pitch) * p.h, kUntouched);
    smooth.draw(frame.data(), boxwise.data(), pitch, pc98::ScreenBox::whole());
    for (int round = 0; round < 20; ++round) {
      const int left = static_cast<int>(random() % kW), top = static_cast<int>(random() % kH);
      const pc98::ScreenBox box{left, top, std::min(kW, left + 1 + static_cast<int>(random() % 40)),
                                std::min(kH, top + 1 + static_cast<int>(random() % 40))};
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
          frame[static_cast<std::size_t>(y * kW + x)] = random() & 0xFFFFFFu;
      smooth.draw(frame.data(), boxwise.data(), pitch, box);
    }
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(pitch) * p.h, kUntouched);
    smooth.draw(frame.data(), whole.data(), pitch, pc98::ScreenBox::whole());
    int differ = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differ += whole[i] != boxwise[i];
    EXPECT_EQ(differ, 0) << s.what;
    for (int y = 0; y < p.h; ++y)
      for (int x = p.w; x < pitch; ++x)
        ASSERT_EQ(whole[static_cast<std::size_t>(y * pitch + x)], kUntouched) << s.what;
  }
}

// The frame scaled up by whole squares, then each target pixel blended from the two by
// two pixels around its centre: within three levels of each colour (the weights are
// kept in 256ths).
TEST(SmoothScale, BlendsTheScaledUpPictureAroundEachPixelsCentre) {
  std::mt19937 random(11);
  const std::vector<std::uint32_t> frame = noise(random);
  for (const Size& s : kSizes) {
    const Placement p = place_picture(s.width, s.height, s.full_screen, PictureFit::fit);
    SmoothScale smooth;
    smooth.set_size(p.w, p.h, p.smooth_up);
    std::vector<std::uint32_t> got(static_cast<std::size_t>(p.w) * p.h);
    smooth.draw(frame.data(), got.data(), p.w, pc98::ScreenBox::whole());
    const int k = p.smooth_up, bw = kW * k, bh = kH * k;
    const auto bigger = [&](int x, int y, int shift) {
      return static_cast<double>((frame[static_cast<std::size_t>(y / k * kW + x / k)] >> shift) &
                                 0xFF);
    };
    double worst = 0;
    for (int y = 0; y < p.h; y += 3) {
      const double cy = std::clamp((y + 0.5) * bh / p.h - 0.5, 0.0, bh - 1.0);
      const int y0 = static_cast<int>(cy), y1 = std::min(y0 + 1, bh - 1);
      for (int x = 0; x < p.w; x += 3) {
        const double cx = std::clamp((x + 0.5) * bw / p.w - 0.5, 0.0, bw - 1.0);
        const int x0 = static_cast<int>(cx), x1 = std::min(x0 + 1, bw - 1);
        for (int shift : {0, 8, 16}) {
          const double fx = cx - x0, fy = cy - y0;
          const double want =
              (bigger(x0, y0, shift) * (1 - fx) + bigger(x1, y0, shift) * fx) * (1 - fy) +
              (bigger(x0, y1, shift) * (1 - fx) + bigger(x1, y1, shift) * fx) * fy;
          const int have =
              static_cast<int>((got[static_cast<std::size_t>(y * p.w + x)] >> shift) & 0xFF);
          worst = std::max(worst, std::abs(have - want));
        }
      }
    }
    EXPECT_LE(worst, 3.0) << s.what;
  }
}

}  // namespace
}  // namespace torikago::host
