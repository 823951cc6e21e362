// Whole boards as set-up draws them: the wall edges and the cut at the screen's bottom.

#include <gtest/gtest.h>

#include "board/rules.h"
#include "draw/draw_fixture.h"
#include "draw/screen_view.h"
#include "draw/test_pictures.h"

namespace torikago::draw::testing {
namespace {

class BoardScreen : public DrawFixture {
 protected:
  void set_up(int stage) {
    board::data_yomi(c);
    board::hokosettei(b);
    b.men = static_cast<std::int16_t>(stage);
    board::syoki(b, c, view);
  }
  Pictures p = tagged_pictures();
  ScreenView view{d, p};
  board::Catalogue c;
  board::Board b;
};

TEST_F(BoardScreen, AWallShowsItsRightEdgeBesideANonWallAndInTheLastColumn) {
  set_up(0);  // row 2 is "# ##*##"
  const int want[] = {6, -1, 5, 6, -1, 5, 6};
  for (int x = 0; x < 7; ++x)
    if (want[x] > 0) {
      EXPECT_EQ(picture_at(m.vram, 30 * x, 60), want[x]) << x;
    }
  EXPECT_EQ(picture_at(m.vram, 4 * 30 + 1, 61), 3);  // the bird as set up, facing down
  EXPECT_EQ(count(0, 30, 60, 59, 89), 900);          // the empty cell
}

TEST_F(BoardScreen, TheBottomWallRowOfATallStageIsCutAtTheScreensEdge) {
  const pc98::Micros t0 = m.now();
  set_up(3);  // 14 rows: the last starts at y = 390
  // The largest board appears within half a second of modelled drawing time.
  EXPECT_LT(m.now() - t0, 500 * pc98::kMillisecond);
  for (int x = 0; x < 11; ++x) {
    const int wall = x == 10 ? 6 : 5;
    EXPECT_EQ(picture_at(m.vram, 30 * x, 390), wall) << x;
    // The ten rows that fit show the wall's body colour (the two tag pixels aside).
    EXPECT_EQ(count(9 + wall % 6, 30 * x, 390, 30 * x + 29, 399), 298) << x;
  }
}

}  // namespace
}  // namespace torikago::draw::testing
