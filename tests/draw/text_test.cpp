// The console helpers, as the text plane shows them.

#include <gtest/gtest.h>

#include "draw/cursor.h"
#include "draw/draw_fixture.h"
#include "draw/file_warnings.h"

namespace torikago::draw::testing {
namespace {

using TextOutput = DrawFixture;

TEST_F(TextOutput, LocateTakesColumnThenRowAndWritesRowFirst) {
  locate(m, 58, 12);
  // locate counts from 1 and the text plane from 0, so column 58, row 12 becomes column 57, row
  // 11.
  EXPECT_EQ(m.text.cursor_row(), 11);
  EXPECT_EQ(m.text.cursor_column(), 57);
  m.write_text("X");
  EXPECT_EQ(m.text.cell(11, 57).ch, U'X');
}

TEST_F(TextOutput, ClearingTheTextLeavesTheGraphics) {
  fill_screen(3);
  m.write_text("hello");
  clear_text(m);
  EXPECT_EQ(m.text.cell(0, 0).ch, U' ');
  // All 256000 pixels must still hold colour 3, so a clear that touched even one graphics pixel
  // fails here.
  EXPECT_EQ(count(3), 640L * 400);
}

TEST_F(TextOutput, TheFileWarningPrintsWhereTheCursorStandsAndTakesOneKey) {
  m.keys.push('x');  // a second key wait would end the run
  locate(m, 1, 20);
  m.write_text("menu");
  keikoku(Texts(m, Lang::ja), "SEMUDTS.DTA");
  // An empty queue shows that the warning took the key rather than returning at once.
  EXPECT_TRUE(m.keys.empty());
  const std::string dump = m.text.dump();
  // The warning must start on the line below "menu", leaving that text whole.
  EXPECT_NE(dump.find("menu\nファイル：SEMUDTS.DTAが見つかりません\n何かキーを押して下さい。"),
            std::string::npos)
      << dump;
}

}  // namespace
}  // namespace torikago::draw::testing
