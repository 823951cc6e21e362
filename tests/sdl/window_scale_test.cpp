// The window opens at the largest whole-number scale whose window, with a title bar,
// fits the desktop's usable area; never below x1.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace torikago::host
