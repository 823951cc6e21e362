// The changed area: boxes of the generations after the one a host showed.

#include "pc98/changed_area.h"

#include <gtest/gtest.h>

#include "host/sim/sim_host.h"
#include "pc98/machine.h"

namespace torikago::pc98 {
namespace {

TEST(Pc98ChangedArea, NothingNewNothingKnownAndTooFarBehind) {
  ChangedArea area;
  EXPECT_EQ(area.since(0).count, 0) << "nothing changed";
  area.add(1, {10, 10, 20, 20});
  const ChangedArea::Boxes none_shown = area.since(~std::uint64_t{0});
  ASSERT_EQ(none_shown.count, 1);
  EXPECT_EQ(none_shown.box[0], ScreenBox::whole());
  EXPECT_EQ(area.since(1).count, 0);
  for (std::uint64_t g = 2; g <= 2000; ++g) area.add(g, {0, 0, 1, 1});
  const ChangedArea::Boxes behind = area.since(1);
  ASSERT_EQ(behind.count, 1);
  EXPECT_EQ(behind.box[0], ScreenBox::whole()) << "the record no longer reaches back";
}

TEST(Pc98ChangedArea, BoxesMeetingAreJoinedAndAtMostFourAreGiven) {
  ChangedArea area;
  area.add(1, {0, 0, 10, 10});
  area.add(2, {10, 0, 20, 10});  // touches the first
  area.add(3, {100, 100, 110, 110});
  area.add(4, {-5, 395, 5, 405});  // cut to the screen
  ChangedArea::Boxes b = area.since(0);
  ASSERT_EQ(b.count, 3);
  EXPECT_EQ(b.box[0], (ScreenBox{0, 0, 20, 10}));
  EXPECT_EQ(b.box[2], (ScreenBox{0, 395, 5, 400}));
  area.add(5, {300, 0, 310, 10});
  area.add(6, {300, 20, 310, 30});  // a fifth box: joined where the join grows least
  b = area.since(0);
  ASSERT_EQ(b.count, ChangedArea::kMaxBoxes);
  EXPECT_EQ(b.box[3], (ScreenBox{300, 0, 310, 30}));
  EXPECT_EQ(area.since(4).count, 2) << "only the changes after the one shown";
}

TEST(Pc98ChangedArea, TextChangesOnlyItsRows) {
  sim::SimHost host;
  Machine m(host);
  m.write_text("\x1b[2J");
  const std::uint64_t shown = m.generation();
  m.write_text("\x1b[5;10Habc");
  ChangedArea::Boxes b = m.changed_since(shown);
  ASSERT_EQ(b.count, 1);
  EXPECT_EQ(b.box[0], (ScreenBox{0, 4 * kCellHeight, kScreenWidth, 5 * kCellHeight}));
  // A line feed at the bottom scrolls every row.
  const std::uint64_t before_scroll = m.generation();
  m.write_text("\x1b[25;1Hx\n");
  b = m.changed_since(before_scroll);
  ASSERT_EQ(b.count, 1);
  EXPECT_EQ(b.box[0], ScreenBox::whole());
}

}  // namespace
}  // namespace torikago::pc98
