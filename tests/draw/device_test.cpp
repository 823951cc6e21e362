// The display device: opening, lines, bars, flood fill, and what drawing costs.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "draw/draw_cost.h"
#include "draw/draw_fixture.h"
#include "draw/test_pictures.h"

namespace torikago::draw::testing {
namespace {

using DisplayDeviceOps = DrawFixture;

TEST(DisplayDeviceOpen, RegistersOnlyTheLinkedInDriver) {
  sim::SimHost host;
  pc98::Machine m{host};
  DisplayDevice d{m};
  // A second driver object, distinct from PC98_driver: being non-null is not enough to be
  // accepted.
  const DisplayDriver other{"PC98"};
  EXPECT_GE(d.registerbgidriver(&PC98_driver), 0);
  EXPECT_LT(d.registerbgidriver(nullptr), 0);
  const int code = d.registerbgidriver(&other);
  EXPECT_LT(code, 0);
  EXPECT_STRNE(d.grapherrormsg(code), "");
}

TEST(DisplayDeviceOpen, AFailedDisplayGivesTheHostsReasonOnce) {
  sim::SimOptions options;
  options.display_failure = "no X display";
  sim::SimHost host(options);
  pc98::Machine m{host};
  DisplayDevice d{m};
  open_graphics(d);
  // The code is kept in a variable because reading it resets it to 0; grapherrormsg() must still
  // find the reason for the saved code after that reset.
  const int code = d.graphresult();
  ASSERT_NE(code, 0);
  EXPECT_STREQ(d.grapherrormsg(code), "no X display");
  EXPECT_EQ(d.graphresult(), 0);  // reading it reset it
}

TEST_F(DisplayDeviceOps, OpensWithWhiteDrawingSolidWhiteFillAndThePenAtTheOrigin) {
  EXPECT_TRUE(host.display_open());
  EXPECT_EQ(d.graphresult(), 0);
  // There is no moveto() first, so the line shows where the pen starts: from (0, 0) it covers the
  // four pixels x = 0 to 3.
  d.lineto(3, 0);
  for (int x = 0; x <= 3; ++x) EXPECT_EQ(px(x, 0), 15) << x;
  d.bar(10, 10, 11, 11);
  EXPECT_EQ(count(15, 10, 10, 11, 11), 4);
  d.closegraph();
  EXPECT_FALSE(host.display_open());
}

TEST_F(DisplayDeviceOps, CleardeviceBlackensTheGraphicsOnlyAndResetsThePen) {
  fill_screen(7);
  m.write_text("ABC");
  d.moveto(100, 100);
  d.cleardevice();
  EXPECT_EQ(count(0), 640L * 400);
  EXPECT_EQ(m.text.cell(0, 0).ch, U'A');
  // The target is (0, 1), not (0, 0): a line paints its end point wherever it starts, so (0, 0)
  // turns white only if cleardevice() brought the pen back from (100, 100).
  d.lineto(0, 1);
  EXPECT_EQ(px(0, 0), 15);
}

// The expected count is the longer of the two extents plus one, less what is clipped: (10, 10) to
// (20, 15) spans 10 columns and gives 11, while x = -10 to 5 keeps the 6 columns from 0 to 5.
struct Line {
  int x0, y0, x1, y1;
  long pixels;  // drawn on the screen
};

TEST_F(DisplayDeviceOps, LinesDrawBothEndsOnePixelThickAndClipAtTheEdges) {
  const Line lines[] = {
      {1, 1, 1, 29, 29},    {1, 1, 29, 1, 29},        {29, 2, 1, 2, 29},
      {10, 10, 20, 15, 11}, {10, 10, 15, 20, 11},     {0, 0, 639, 399, 640},
      {-10, 5, 5, 5, 6},    {630, 399, 650, 399, 10}, {5, 5, 5, 5, 1},
  };
  for (const Line& l : lines) {
    d.cleardevice();
    d.setcolor(2);
    d.moveto(l.x0, l.y0);
    d.lineto(l.x1, l.y1);
    EXPECT_EQ(count(2), l.pixels) << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1;
    for (auto [x, y] : {std::pair{l.x0, l.y0}, std::pair{l.x1, l.y1}}) {
      // px() indexes graphics memory without a bounds check, so a clipped end point has to be
      // skipped before it is read.
      if (x >= 0 && x < 640 && y >= 0 && y < 400) {
        EXPECT_EQ(px(x, y), 2) << "end point " << x << "," << y;
      }
    }
  }
  // The pen moved to the end: the next line starts there.
  d.cleardevice();
  // Colour 2 is still set from the loop, since cleardevice() leaves the drawing colour alone. Two
  // strokes of 4 pixels share the corner (8, 5), hence 7.
  d.moveto(5, 5);
  d.lineto(8, 5);
  d.lineto(8, 8);
  EXPECT_EQ(count(2), 7);
}

struct Bar {
  int l, t, r, b;
  long pixels;
};

// Both corners belong to the bar, so each side is the difference plus one: (421, 331) to (610,
// 391) is 190 x 61 = 11590. Cutting (630, 390) to (700, 500) leaves columns 630 to 639 and rows
// 390 to 399, which is 100.
TEST_F(DisplayDeviceOps, BarsFillTheirInclusiveRectangleCutToTheScreen) {
  const Bar bars[] = {
      {10, 10, 10, 10, 1},       {10, 20, 39, 49, 900},       {-5, -5, 4, 4, 25},
      {630, 390, 700, 500, 100}, {-100, 0, -1, 10, 0},        {0, 400, 10, 410, 0},
      {0, 0, 639, 399, 256000},  {421, 331, 610, 391, 11590},
  };
  for (const Bar& b : bars) {
    d.cleardevice();
    d.setfillstyle(1, 6);
    d.bar(b.l, b.t, b.r, b.b);
    EXPECT_EQ(count(6), b.pixels) << b.l << "," << b.t << "," << b.r << "," << b.b;
  }
}

TEST_F(DisplayDeviceOps, AnEmptyFillPatternDrawsBlack) {
  fill_screen(7);
  // Pattern 0 overrides the colour 6 passed with it: all 10 x 10 pixels become 0.
  d.setfillstyle(0, 6);
  d.bar(0, 0, 9, 9);
  EXPECT_EQ(count(0), 100);
}

// The menu's speech bubble: a closed six-sided outline in colour 2.
void draw_bubble(DisplayDevice& d) {
  d.setcolor(2);
  d.moveto(480, 343);
  // The last corner repeats the starting point, which closes the outline; through a gap the flood
  // fill would run out over the screen.
  const int corners[][2] = {{487, 332}, {600, 332}, {610, 343}, {600, 354}, {487, 354}, {480, 343}};
  for (const auto& c : corners) d.lineto(c[0], c[1]);
}

TEST_F(DisplayDeviceOps, FloodFillFillsTheBubbleAndNothingOutsideIt) {
  fill_screen(0);
  d.putimage(421, 331, tagged_picture(21, 57, 58).data(), kCopyPut);  // left of the bubble
  const pc98::GraphicsMemory before = m.vram;
  draw_bubble(d);
  // Taken before the fill because fill and outline share colour 2; the count afterwards is
  // compared with this one to show that the inside grew.
  const long outline = count(2);
  d.setfillstyle(1, 2);
  d.floodfill(500, 333, 2);
  // Inside: every pixel between the outline's sides on each row is green now.
  for (int y = 333; y <= 353; ++y) {
    // The two scans walk inward from the bubble's outermost columns to the first green pixel. They
    // have no other stop, so they rely on the outline crossing each of these rows.
    int l = 480;
    while (px(l, y) != 2) ++l;
    int r = 610;
    while (px(r, y) != 2) --r;
    for (int x = l; x <= r; ++x) ASSERT_EQ(px(x, y), 2) << x << "," << y;
  }
  EXPECT_GT(count(2), outline + 2000);
  // Outside the bubble's box nothing changed.
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 480 || x > 610 || y < 332 || y > 354) {
        ASSERT_EQ(px(x, y), before.px[y][x]) << x << "," << y;
      }
  // The corners of the box lie outside the outline and stay black.
  EXPECT_EQ(px(481, 333), 0);
  EXPECT_EQ(px(609, 353), 0);
}

TEST_F(DisplayDeviceOps, FloodFillFromTheBorderOrOffTheScreenDoesNothing) {
  fill_screen(0);
  draw_bubble(d);
  const pc98::GraphicsMemory outline = m.vram;
  // Colour 5 differs from the black inside and the green outline, so a single filled pixel would
  // spoil the comparison.
  d.setfillstyle(1, 5);
  d.floodfill(487, 332, 2);  // on the outline
  d.floodfill(-1, 333, 2);
  d.floodfill(500, 400, 2);
  EXPECT_TRUE(same_screen(m.vram, outline));
}

// The reference: a plain breadth-first fill.
void reference_fill(pc98::GraphicsMemory& v, int x, int y, int border, int colour) {
  // Visited pixels are marked here rather than recognised by colour, so the result does not depend
  // on what colour the region had. The order of visits does not matter either, as the same pixels
  // are reached.
  std::vector<std::uint8_t> seen(640 * 400, 0);
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [cx, cy] = todo.back();
    todo.pop_back();
    // Neighbours are pushed unchecked, so this test must come before the two lookups that index by
    // cx and cy.
    if (cx < 0 || cy < 0 || cx >= 640 || cy >= 400) continue;
    if (seen[static_cast<size_t>(cy * 640 + cx)] || v.px[cy][cx] == border) continue;
    seen[static_cast<size_t>(cy * 640 + cx)] = 1;
    v.px[cy][cx] = static_cast<std::uint8_t>(colour);
    todo.insert(todo.end(), {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}});
  }
}

TEST_F(DisplayDeviceOps, FloodFillOfAComblikeMazeMatchesAPlainFill) {
  // Rows with a border pixel at every other column open hundreds of runs at once, far
  // more than the fill keeps pending; a spiral wall adds long detours.
  fill_screen(0);
  for (int y = 1; y < 400; y += 2)
    for (int x = (y / 2) % 2; x < 640; x += 2) m.vram.px[y][x] = 3;
  // Each turn ends at (i + 8, i + 8), where the next one starts, so the wall is one continuous
  // line winding inward.
  for (int i = 0; i < 180; i += 8) {
    d.setcolor(3);
    d.moveto(i, i);
    d.lineto(639 - i, i);
    d.lineto(639 - i, 399 - i);
    d.lineto(i + 8, 399 - i);
    d.lineto(i + 8, i + 8);
  }
  // Copied once the maze is complete and before floodfill() runs, so both fills start from the
  // same screen.
  pc98::GraphicsMemory expected = m.vram;
  reference_fill(expected, 320, 200, 3, 12);
  d.setfillstyle(1, 12);
  d.floodfill(320, 200, 3);
  EXPECT_TRUE(same_screen(m.vram, expected));
  // Guards against an empty agreement, where neither fill drew anything.
  EXPECT_GT(count(12), 1000);
}

TEST_F(DisplayDeviceOps, FloodFillWithTheRegionsOwnColourEnds) {
  fill_screen(4);
  d.setfillstyle(1, 4);
  // No pixel has the border colour 2, so the region is the whole screen, and a filled pixel looks
  // just like an unfilled one. A fill that told its finished pixels by colour alone could go on
  // forever.
  d.floodfill(10, 10, 2);
  EXPECT_EQ(count(4), 640L * 400);
}

TEST_F(DisplayDeviceOps, DrawingChargesItsCostAndSettlesBeforeTheDebtPassesAFrame) {
  const pc98::Micros t0 = m.now();
  d.cleardevice();
  EXPECT_EQ(m.now() - t0, 4000);
  const Pictures p = tagged_pictures();
  const pc98::Micros t1 = m.now();
  d.putimage(100, 100, p.arrow3, kCopyPut);
  EXPECT_EQ(m.now() - t1, cost::picture(gazobit));
  const pc98::Micros t2 = m.now();
  d.putimage(-1, 100, p.arrow3, kCopyPut);  // refused: nothing drawn, nothing charged
  EXPECT_EQ(m.now(), t2);

  const int before = presented;
  for (int i = 0; i < 100; ++i) {
    d.putimage(100, 100, p.arrow3, kCopyPut);
    // m.now() includes drawing time that the host's clock has not yet been advanced by; the
    // difference is the outstanding debt.
    EXPECT_LT(m.now() - host.now(), cost::kSettleDebt);
  }
  // Settling waits on the host, which presents the changed screen. With the debt kept under
  // kSettleDebt, the total cost divided by that limit is the least number of presentations.
  EXPECT_GE(presented - before, 100 * cost::picture(gazobit) / cost::kSettleDebt);
}

}  // namespace
}  // namespace torikago::draw::testing
