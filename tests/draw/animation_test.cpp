// The slide on the real board engine: its frames, its modelled duration, and a final
// screen equal to the resulting position drawn afresh.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board/play.h"
#include "board/rules.h"
#include "draw/cells.h"
#include "draw/draw_cost.h"
#include "draw/draw_fixture.h"
#include "draw/move_animation.h"
#include "draw/screen_view.h"
#include "draw/test_pictures.h"

namespace torikago::draw::testing {
namespace {

class MoveAnimation : public DrawFixture {
 protected:
  MoveAnimation() { board::hokosettei(b); }

  void start(int stage) {
    b.men = static_cast<std::int16_t>(stage);
    board::syoki(b, c, view);
    b.st = 1;
  }
  // One tilt; returns the modelled time of its slide alone.
  pc98::Micros tilt(int direction) {
    TimedView timed(view, m);
    board::ugokasu(b, c, direction, timed);
    ++b.st;
    return timed.slide;
  }
  // The position in effect drawn afresh on another machine, every free piece at rest
  // facing `facing(k)`.
  template <class Facing>
  pc98::GraphicsMemory drawn_afresh(Facing facing) {
    sim::SimHost h;
    pc98::Machine m2{h};
    DisplayDevice d2{m2};
    d2.cleardevice();
    const auto& map = c.data[b.men];
    for (int y = 0; y < c.tate[b.men]; ++y) {
      for (int x = 0; x < c.yoko[b.men]; ++x) {
        const char ch = b.jotai[x][y];
        if (ch == '#' || ch == ' ' || ch == '@') banlocate(d2, p, x, y, ch);
        if (ch == '#' && (x == c.yoko[b.men] - 1 || map[y][x + 1] != '#'))
          banlocate(d2, p, x, y, ']');
      }
    }
    for (int k = 0; k < b.tama; ++k) {
      const int x = b.bx[k][b.st - 1];
      const int y = b.by[k][b.st - 1];
      if (b.jotai[x][y] != '@') bbanlocate(d2, p, x * 30, y * 30, b.jotai[x][y], facing(k));
    }
    return m2.vram;
  }

  // Forwards to the screen and measures the slide.
  struct TimedView final : board::BoardView {
    TimedView(ScreenView& screen, pc98::Machine& machine) : v(screen), m(machine) {}
    void banlocate(int x, int y, int ch) override { v.banlocate(x, y, ch); }
    void bbanlocate(int x, int y, int ch, int hoko) override { v.bbanlocate(x, y, ch, hoko); }
    void animate(const board::Movers& mv, int tama, int direction) override {
      const pc98::Micros t0 = m.now();
      v.animate(mv, tama, direction);
      slide = m.now() - t0;
    }
    void help_column(int men) override { v.help_column(men); }
    ScreenView& v;
    pc98::Machine& m;
    pc98::Micros slide = 0;
  };

  Pictures p = tagged_pictures();
  ScreenView view{d, p};
  board::Catalogue c = [] {
    board::Catalogue cat;
    board::data_yomi(cat);
    return cat;
  }();
  board::Board b;
};

// What one mover's frame costs: its wipe strip and its picture.
constexpr pc98::Micros kUpDownMover = cost::picture(38) + cost::picture(gazobit);
constexpr pc98::Micros kSidewaysMover = cost::picture(122) + cost::picture(gazobit);

TEST(MoveAnimationCost, ASidewaysMoverCostsOnePauseAndTheSlideStaysWatchable) {
  EXPECT_EQ(kSidewaysMover, cost::kPause);
  EXPECT_GE(15 * kSidewaysMover, 40 * pc98::kMillisecond);     // a lone piece, one cell
  EXPECT_LE(15 * 6 * cost::kPause, 400 * pc98::kMillisecond);  // six movers, one cell
}

TEST_F(MoveAnimation, StageZeroUpShowsEveryFrameAndLeavesNoTrail) {
  start(0);
  // The bird from (1, 4) slides two cells up to (1, 2); its picture stands at x = 31.
  std::vector<int> seen;
  on_present = [&](const pc98::Machine& mm) {
    for (int y = 45; y < 160; ++y) {
      if (picture_at(mm.vram, 31, y) == 9) {
        if (seen.empty() || seen.back() != y) seen.push_back(y);
        return;
      }
    }
  };
  const pc98::Micros slide = tilt(2);
  // Three pieces stay (one pause each); 15 frames of three movers, then 15 of the long
  // one while the two arrived birds pause.
  EXPECT_EQ(slide,
            3 * cost::kPause + 15 * 3 * kUpDownMover + 15 * (kUpDownMover + 2 * cost::kPause));
  std::vector<int> expected{121};  // the facing redraw before the slide
  for (int y = 119; y >= 61; y -= 2) expected.push_back(y);
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(same_screen(m.vram, drawn_afresh([](int) { return 2; })));
}

TEST_F(MoveAnimation, StageZeroRightStridesThroughThePhasesAndLeavesNoTrail) {
  start(0);
  // The bird from (1, 1) slides three cells right, its picture at y = 31.
  std::vector<std::pair<int, int>> seen;  // (x, picture)
  on_present = [&](const pc98::Machine& mm) {
    for (int x = 31; x < 140; ++x) {
      const int pic = picture_at(mm.vram, x, 31);
      if (pic == 8 || pic == 19 || pic == 20) {
        if (seen.empty() || seen.back().first != x) seen.emplace_back(x, pic);
        return;
      }
    }
  };
  const pc98::Micros slide = tilt(3);
  EXPECT_EQ(slide, 4 * cost::kPause + 45 * 2 * kSidewaysMover);
  ASSERT_EQ(seen.size(), 46u);  // the facing redraw and 45 frames
  for (size_t i = 0; i < seen.size(); ++i) {
    const int x = 30 + 2 * static_cast<int>(i);
    const int j = x % 30;
    const int want = j > 21 ? 19 : j > 14 ? 8 : j > 7 ? 20 : 8;
    EXPECT_EQ(seen[i], std::make_pair(x + 1, want)) << i;
  }
  EXPECT_TRUE(same_screen(m.vram, drawn_afresh([](int) { return 3; })));
}

TEST_F(MoveAnimation, ACaptureLeavesThePersonsFacingEachOtherAcrossTheCaughtBird) {
  c = board::testing::custom_stage({"#######", "#+ * +#", "#######"});
  start(0);
  tilt(1);  // the bird stops at (2, 1), the right person next to it at (3, 1)
  ASSERT_EQ(b.jotai[2][1], '@');
  EXPECT_EQ(picture_at(m.vram, 61, 31), 4);
  EXPECT_EQ(picture_at(m.vram, 31, 31), 16);
  EXPECT_EQ(picture_at(m.vram, 91, 31), 14);
  EXPECT_TRUE(same_screen(m.vram, drawn_afresh([](int k) { return k == 0 ? 3 : 1; })));
}

TEST_F(MoveAnimation, WhenNothingMovesEveryPieceTurnsAndPausesOnceAndNoFrameFollows) {
  c = board::testing::custom_stage({"######", "#+*#+#", "######"});
  start(0);
  EXPECT_EQ(tilt(2), 3 * cost::kPause);
  EXPECT_EQ(picture_at(m.vram, 31, 31), 12);  // facing up now
  EXPECT_EQ(picture_at(m.vram, 61, 31), 9);
  EXPECT_EQ(picture_at(m.vram, 121, 31), 12);
}

struct OneMover {
  int hoko;
  int x1, y1, x2, y2;
  int trail_l, trail_t, trail_r, trail_b;  // the line the strips never reach
};

TEST_F(MoveAnimation, TheStripsWipeAlongTheMoveButSitOnePixelShortAcrossIt) {
  // With pictures coloured to their very edge, the one line that neither the strip nor
  // the next picture covers shows: the right column of an up or down slide, the bottom
  // row of a sideways one. (The real pictures keep that column and row black.)
  const auto solid = encode_picture(29, 29, [](int, int) { return 5; });
  for (std::uint8_t* pic :
       {p.arrow3, p.arrow7, p.arrow8, p.arrow9, p.arrow17, p.arrow18, p.arrow19, p.arrow20})
    std::memcpy(pic, solid.data(), solid.size());
  const OneMover cases[] = {
      {2, 30, 60, 30, 30, 59, 60, 59, 89},
      {4, 30, 30, 30, 60, 59, 31, 59, 60},
      {3, 30, 30, 60, 30, 31, 59, 60, 59},
      {1, 60, 30, 30, 30, 60, 59, 89, 59},
  };
  for (const OneMover& one : cases) {
    d.cleardevice();
    board::Movers mv;
    mv.ugo = 1;
    mv.ugoc[0] = '*';
    mv.ugox1[0] = static_cast<std::int16_t>(one.x1 / kCell);
    mv.ugoy1[0] = static_cast<std::int16_t>(one.y1 / kCell);
    mv.ugox2[0] = static_cast<std::int16_t>(one.x2 / kCell);
    mv.ugoy2[0] = static_cast<std::int16_t>(one.y2 / kCell);
    mv.ugohox[0] = static_cast<std::int16_t>((one.x2 - one.x1) / 30);
    mv.ugohoy[0] = static_cast<std::int16_t>((one.y2 - one.y1) / 30);
    bbanlocate(d, p, one.x1, one.y1, '*', one.hoko);
    animate_movers(d, p, mv, 1, one.hoko);
    SCOPED_TRACE(one.hoko);
    EXPECT_EQ(count(5, one.x2 + 1, one.y2 + 1, one.x2 + 29, one.y2 + 29), 29 * 29);
    EXPECT_EQ(count(5, one.trail_l, one.trail_t, one.trail_r, one.trail_b), 30);
    EXPECT_EQ(count(5), 29 * 29 + 30);
  }
}

TEST_F(MoveAnimation, AMoverThatCanNeverArriveDoesNotHangTheSlide) {
  board::Movers mv;
  mv.ugo = 1;
  mv.ugoc[0] = '*';
  mv.ugox1[0] = 1;
  mv.ugoy1[0] = 1;
  mv.ugox2[0] = 2;  // not on its line of travel
  mv.ugoy2[0] = 2;
  mv.ugohox[0] = 1;
  const pc98::Micros t0 = m.now();
  animate_movers(d, p, mv, 1, 3);
  // It gives up after the longest slide a board can hold, 21 cells of 15 frames (less
  // where the picture runs off the screen and is cut).
  EXPECT_LE(m.now() - t0, 21 * 15 * kSidewaysMover);
  EXPECT_GE(m.now() - t0, 21 * 15 * cost::picture(122));
}

// A host that composes only the changed boxes must show what a full composition shows,
// frame after frame of slides; and a slide's boxes are a small part of the screen.
TEST_F(MoveAnimation, TheChangedBoxesCoverEverySlideFrame) {
  start(0);
  std::vector<std::uint32_t> shown(pc98::kScreenWidth * pc98::kScreenHeight);
  std::vector<std::uint32_t> full(shown.size());
  std::uint64_t generation = ~std::uint64_t{0};
  int frames = 0;
  int differing = 0;
  long largest = 0;
  on_present = [&](const pc98::Machine& mm) {
    const pc98::ChangedArea::Boxes boxes = mm.changed_since(generation);
    long area = 0;
    for (int i = 0; i < boxes.count; ++i) {
      mm.compose(shown.data(), boxes.box[i]);
      area += boxes.box[i].area();
    }
    if (frames > 0) largest = std::max(largest, area);  // the first is the whole screen
    generation = mm.generation();
    mm.compose(full.data());
    differing += shown != full;
    ++frames;
  };
  for (int direction : {2, 3, 4, 1, 2}) tilt(direction);
  EXPECT_GT(frames, 50);
  EXPECT_EQ(differing, 0);
  EXPECT_LT(largest, pc98::ScreenBox::whole().area() / 20);
}

}  // namespace
}  // namespace torikago::draw::testing
