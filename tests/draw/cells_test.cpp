// Which picture each cell and piece gets, and where.

#include "draw/cells.h"

#include <gtest/gtest.h>

#include "draw/draw_fixture.h"
#include "draw/test_pictures.h"

namespace torikago::draw::testing {
namespace {

class CellDrawing : public DrawFixture {
 protected:
  Pictures p = tagged_pictures();
};

struct CellCase {
  int ch;
  int picture;  // tag at the drawn corner; 0 for the black square
  int dx;       // offset of the picture's corner in the cell
};

TEST_F(CellDrawing, BanlocateDrawsEachMapCharacterWithItsPictureAndPlace) {
  const CellCase cases[] = {{'#', 5, 0}, {']', 6, 0}, {'+', 2, 1}, {'*', 3, 1}, {'@', 4, 1}};
  for (const CellCase& c : cases) {
    fill_screen(7);
    banlocate(d, p, 3, 2, c.ch);
    EXPECT_EQ(picture_at(m.vram, 90 + c.dx, 60 + c.dx), c.picture) << char(c.ch);
    // A piece leaves its cell's top row and left column as they were.
    if (c.dx == 1) {
      EXPECT_EQ(count(7, 90, 60, 119, 60) + count(7, 90, 61, 90, 89), 59);
    }
    EXPECT_EQ(count(7, 90, 60, 119, 89), c.dx == 1 ? 59 : 0) << char(c.ch);
    EXPECT_EQ(count(7), 640L * 400 - 900 + (c.dx == 1 ? 59 : 0));
  }
  fill_screen(7);
  banlocate(d, p, 3, 2, ' ');
  EXPECT_EQ(count(0, 90, 60, 119, 89), 900);
  EXPECT_EQ(count(0), 900);
}

TEST_F(CellDrawing, UnknownCharactersDrawNothing) {
  fill_screen(7);
  const pc98::GraphicsMemory before = m.vram;
  for (int ch : {int{'x'}, int{'.'}, 0, 21, 22, int{'0'}}) banlocate(d, p, 1, 1, ch);
  for (int ch : {int{'#'}, int{' '}, int{']'}, int{'x'}, 0}) bbanlocate(d, p, 30, 30, ch, 1);
  EXPECT_TRUE(same_screen(m.vram, before));
}

struct PieceCase {
  int ch;
  int hoko;
  int by_phase[4];  // the picture at phases 22-29, 15-21, 8-14, 0-7
};

TEST_F(CellDrawing, BbanlocateChoosesByKindFacingAndPhase) {
  const PieceCase cases[] = {
      {'+', 1, {13, 14, 10, 14}}, {'+', 3, {11, 16, 15, 16}}, {'+', 4, {2, 2, 2, 2}},
      {'+', 2, {12, 12, 12, 12}}, {'+', 0, {12, 12, 12, 12}}, {'+', 7, {12, 12, 12, 12}},
      {'*', 1, {17, 7, 18, 7}},   {'*', 3, {19, 8, 20, 8}},   {'*', 2, {9, 9, 9, 9}},
      {'*', 4, {3, 3, 3, 3}},     {'*', 0, {3, 3, 3, 3}},     {'*', 9, {3, 3, 3, 3}},
      {'@', 1, {4, 4, 4, 4}},     {'@', 2, {4, 4, 4, 4}},     {'@', 3, {4, 4, 4, 4}},
      {'@', 4, {4, 4, 4, 4}},     {'@', 0, {4, 4, 4, 4}},
  };
  // Each phase range at both of its ends; the thresholds are j > 21, j > 14, j > 7.
  const int phases[][2] = {{22, 29}, {15, 21}, {8, 14}, {0, 7}};
  for (const PieceCase& c : cases) {
    for (int range = 0; range < 4; ++range) {
      for (int j : phases[range]) {
        const int x = 60 + j;  // cell 2 plus the phase
        d.cleardevice();
        bbanlocate(d, p, x, 30, c.ch, c.hoko);
        EXPECT_EQ(picture_at(m.vram, x + 1, 31), c.by_phase[range])
            << char(c.ch) << " facing " << c.hoko << " at phase " << j;
      }
    }
  }
}

TEST_F(CellDrawing, PblankBlackensTheSquareAndLeavesTheFillSolidBlack) {
  fill_screen(7);
  pblank(d, 5, 7);
  EXPECT_EQ(count(0, 5, 7, 34, 36), 900);
  EXPECT_EQ(count(0), 900);
  d.bar(0, 0, 0, 0);
  EXPECT_EQ(px(0, 0), 0);
}

}  // namespace
}  // namespace torikago::draw::testing
