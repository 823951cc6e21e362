// The window opens at the largest whole-number scale whose window, with a title bar,
// fits the desktop's usable area; never below x1. The picture sits in the window by
// whole numbers, sharp-bilinear at sizes in between, and the scaling loop writes exactly
// the squares of the changed box.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/sdl/frame_scale.h"
#include "host/sdl/sdl_window.h"

namespace torikago::host {
namespace {

TEST(InitialScale, LargestWholeScaleThatFits) {
  struct Case {
    int width, height, scale;
  } cases[] = {
      {1920, 1080, 2},                   // 1280 x 800; x3 would be 1200 rows
      {1920, 1248, 3},                   // exactly room for 1200 rows and the title bar
      {1920, 1247, 2},                   // one row short of that
      {3840, 2160, 5}, {2560, 1600, 3},  // the title bar rules out x4
      {1279, 2000, 1},                   // too narrow for x2
      {320, 200, 1},                     // a desktop smaller than the screen still gets x1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdlWindow::initial_scale(c.width, c.height), c.scale) << c.width << " x " << c.height;
  }
}

TEST(PlacePicture, WholeNumbersWithBlackAroundOrSharpBilinearInBetween) {
  constexpr PictureFit kAuto = PictureFit::automatic, kWhole = PictureFit::whole,
                       kFit = PictureFit::fit;
  struct Case {
    const char* what;
    int width, height;
    bool full_screen;
    PictureFit fit;
    Placement want;  // x, y, w, h, scale, smooth_up
    PictureFit shown;
  } cases[] = {
      {"window at x2", 1280, 800, false, kAuto, {0, 0, 1280, 800, 2, 0}, kFit},
      {"window x2 and a little wider", 1300, 800, false, kAuto, {10, 0, 1280, 800, 2, 0}, kFit},
      {"window in between", 1000, 800, false, kAuto, {0, 87, 1000, 625, 0, 2}, kFit},
      {"square window", 700, 700, false, kAuto, {0, 131, 700, 437, 0, 2}, kFit},
      {"window in between, whole", 1000, 800, false, kWhole, {180, 200, 640, 400, 1, 0}, kWhole},
      {"window at x2, fit", 1280, 800, false, kFit, {0, 0, 1280, 800, 2, 0}, kFit},
      // Full screen, automatic: whole numbers unless they leave less than 4/5 of fit's width.
      {"full HD full screen", 1920, 1080, true, kAuto, {96, 0, 1728, 1080, 0, 3}, kFit},
      {"full HD full screen, whole", 1920, 1080, true, kWhole, {320, 140, 1280, 800, 2, 0}, kWhole},
      {"1366 x 768 full screen", 1366, 768, true, kAuto, {69, 0, 1228, 768, 0, 2}, kFit},
      {"1440 x 900 full screen", 1440, 900, true, kAuto, {80, 50, 1280, 800, 2, 0}, kWhole},
      {"1440 x 900 full screen, fit", 1440, 900, true, kFit, {0, 0, 1440, 900, 0, 3}, kFit},
      {"1920 x 1200 full screen", 1920, 1200, true, kAuto, {0, 0, 1920, 1200, 3, 0}, kWhole},
      {"1440p full screen", 2560, 1440, true, kAuto, {320, 120, 1920, 1200, 3, 0}, kWhole},
      {"4K full screen", 3840, 2160, true, kAuto, {320, 80, 3200, 2000, 5, 0}, kWhole},
      {"a screen smaller than x1", 600, 380, true, kWhole, {0, 2, 600, 375, 0, 1}, kFit},
  };
  for (const Case& c : cases) {
    const Placement got = place_picture(c.width, c.height, c.full_screen, c.fit);
    EXPECT_EQ(got.x, c.want.x) << c.what;
    EXPECT_EQ(got.y, c.want.y) << c.what;
    EXPECT_EQ(got.w, c.want.w) << c.what;
    EXPECT_EQ(got.h, c.want.h) << c.what;
    EXPECT_EQ(got.scale, c.want.scale) << c.what;
    EXPECT_EQ(got.smooth_up, c.want.smooth_up) << c.what;
    // F12 switches from what this says is shown.
    EXPECT_EQ(shown_fit(c.width, c.height, c.full_screen, c.fit), c.shown) << c.what;
  }
}

TEST(ScaleBox, WritesTheBoxsSquaresAndNothingElse) {
  constexpr int kW = pc98::kScreenWidth;
  constexpr int kH = pc98::kScreenHeight;
  std::vector<std::uint32_t> frame(kW * kH);
  for (int i = 0; i < kW * kH; ++i)
    frame[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
  for (int scale : {1, 3}) {
    const int pitch = kW * scale + 7;  // a surface row longer than the picture's
    const int ox = 5, oy = 2;
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    std::vector<std::uint32_t> dst(static_cast<std::size_t>(pitch) * (kH * scale + 4), kUntouched);
    const pc98::ScreenBox box{630, 390, 640, 400};  // the bottom right corner
    scale_box(frame.data(), dst.data(), pitch, ox, oy, scale, box);
    int wrong = 0, written = 0;
    for (int y = 0; y < kH * scale + 4; ++y) {
      for (int x = 0; x < pitch; ++x) {
        const std::uint32_t v = dst[static_cast<std::size_t>(y * pitch + x)];
        const int fx = (x - ox) / scale, fy = (y - oy) / scale;
        const bool inside = x >= ox + box.left * scale && x < ox + box.right * scale &&
                            y >= oy + box.top * scale && y < oy + box.bottom * scale;
        if (inside) {
          ++written;
          wrong += v != frame[static_cast<std::size_t>(fy * kW + fx)];
        } else {
          wrong += v != kUntouched;
        }
      }
    }
    EXPECT_EQ(written, 100 * scale * scale);
    EXPECT_EQ(wrong, 0) << "scale " << scale;
  }
}

}  // namespace
// The GPU path locks only the box's rectangle of the texture: dst starts at the box and
// the frame's corner lies before it.
TEST(ScaleBox, IntoABufferThatStartsAtTheBox) {
  constexpr int kW = pc98::kScreenWidth;
  constexpr int kH = pc98::kScreenHeight;
  std::vector<std::uint32_t> frame(kW * kH);
  for (int i = 0; i < kW * kH; ++i)
    frame[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i);
  const pc98::ScreenBox box{100, 50, 104, 53};
  constexpr int kScale = 2, kPitch = 4 * kScale;
  std::vector<std::uint32_t> dst(kPitch * 3 * kScale, 0);
  scale_box(frame.data(), dst.data(), kPitch, -box.left * kScale, -box.top * kScale, kScale, box);
  for (int y = 0; y < 3 * kScale; ++y) {
    for (int x = 0; x < kPitch; ++x) {
      const auto want =
          frame[static_cast<std::size_t>((box.top + y / kScale) * kW + box.left + x / kScale)];
      ASSERT_EQ(dst[static_cast<std::size_t>(y * kPitch + x)], want) << x << ", " << y;
    }
  }
}

}  // namespace torikago::host
