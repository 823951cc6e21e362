// The text plane as the console writes it: widths, cursor, wrap, scroll and escapes.

#include "pc98/text_plane.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace torikago::pc98 {
namespace {

// The first `n` lines of the dump.
std::string top(const TextPlane& t, int n) {
  std::string d = t.dump();
  std::size_t end = 0;
  for (int i = 0; i < n; ++i) end = d.find('\n', end) + 1;
  return d.substr(0, end);
}

std::string repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

struct WriteCase {
  const char* name;
  std::string input;
  std::string top3;  // first three lines of the dump
  int row, column;   // cursor afterwards, 0-based
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

class TextPlaneWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(TextPlaneWrite, LeavesTextAndCursor) {
  const WriteCase& c = GetParam();
  TextPlane t;
  t.write(c.input);
  EXPECT_EQ(top(t, 3), c.top3);
  EXPECT_EQ(t.cursor_row(), c.row);
  EXPECT_EQ(t.cursor_column(), c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Pc98, TextPlaneWrite,
    testing::Values(
        WriteCase{"Ascii", "abc", "abc\n\n\n", 0, 3},
        WriteCase{"FullWidthTakesTwo", "鳥x", "鳥x\n\n\n", 0, 3},
        WriteCase{"HalfWidthKatakanaTakesOne", "ｶｺﾞx", "ｶｺﾞx\n\n\n", 0, 4},
        // 15 spaces, two ideographic spaces, a space, an ideographic space: 22 columns.
        WriteCase{"MixedBlankIs22Columns", repeat(' ', 15) + "　　 　|",
                  repeat(' ', 15) + "　　 　|\n\n\n", 0, 23},
        WriteCase{"LocateRowThenColumn", "\x1b[2;5Hx", "\n    x\n\n", 1, 5},
        WriteCase{"LocateZeroCountsAsOne", "ab\x1b[0;0Hx", "xb\n\n\n", 0, 1},
        WriteCase{"LocateClampedAtEdges", "\x1b[99;200H", "\n\n\n", 24, 79},
        WriteCase{"LocateColumnOmitted", "\x1b[3Hx", "\n\nx\n", 2, 1},
        WriteCase{"LineFeedGoesToColumnOne", "ab\ncd", "ab\ncd\n\n", 1, 2},
        WriteCase{"CursorWaitsAtTheEdge", repeat('x', 80), repeat('x', 80) + "\n\n\n", 0, 79},
        WriteCase{"DeferredWrapOnNextChar", repeat('x', 80) + "y", repeat('x', 80) + "\ny\n\n", 1,
                  1},
        WriteCase{"LineFeedAtEdgeIsOneLine", repeat('x', 80) + "\ny", repeat('x', 80) + "\ny\n\n",
                  1, 1},
        WriteCase{"FullWidthSkipsLastColumn", "\x1b[1;80H鳥", "\n鳥\n\n", 1, 2},
        WriteCase{"FullWidthFillsLastTwo", "\x1b[1;79H鳥", repeat(' ', 78) + "鳥\n\n\n", 0, 79},
        WriteCase{"ClearHomesCursor", "abc\ndef\x1b[2Jx", "x\n\n\n", 0, 1},
        WriteCase{"UnknownEscapeConsumed",
                  "\x1b[1mA\x1b[?25lB\x1b"
                  "7C",
                  "ABC\n\n\n", 0, 3},
        WriteCase{"OverwriteRightHalfBlanksLeft", "鳥\x1b[1;2Hx", " x\n\n\n", 0, 2},
        WriteCase{"OverwriteLeftHalfBlanksRight", "鳥\x1b[1;1Hx", "x\n\n\n", 0, 1},
        WriteCase{"FullWidthOverFullWidthHalf", "a鳥c\x1b[1;1H鳥", "鳥 c\n\n\n", 0, 2}),
    [](const testing::TestParamInfo<WriteCase>& i) { return std::string(i.param.name); });

TEST(Pc98TextPlane, OverwrittenHalfLeavesNoContinuation) {
  TextPlane t;
  t.write("鳥\x1b[1;1Hx");
  EXPECT_FALSE(t.cell(0, 1).continuation);
  EXPECT_EQ(t.cell(0, 1).ch, U' ');
}

TEST(Pc98TextPlane, LineFeedOnLastRowScrolls) {
  TextPlane t;
  t.write("鳥 top\n");
  for (int i = 1; i < kTextRows; ++i) t.write("row " + std::to_string(i) + "\n");
  // 25 line feeds: the first row went off the top, the last row is empty.
  std::string d = t.dump();
  EXPECT_EQ(top(t, 2), "row 1\nrow 2\n");
  EXPECT_EQ(d.substr(d.size() - 8), "row 24\n\n");
  EXPECT_EQ(t.cursor_row(), kTextRows - 1);
  EXPECT_EQ(t.cursor_column(), 0);
}

TEST(Pc98TextPlane, PiecesJoinAcrossWrites) {
  TextPlane t;
  // A character and an escape each split between two writes, as piecewise printing does.
  t.write("\xe9");
  t.write("\xb3\xa5\x1b[");
  t.write("2;3Hz");
  EXPECT_EQ(top(t, 2), "鳥\n  z\n");
}

TEST(Pc98TextPlane, WidthOfCharacters) {
  EXPECT_EQ(TextPlane::width_of(U'A'), 1);
  EXPECT_EQ(TextPlane::width_of(U'｡'), 1);       // U+FF61, first half-width katakana
  EXPECT_EQ(TextPlane::width_of(U'ﾟ'), 1);       // U+FF9F, last
  EXPECT_EQ(TextPlane::width_of(U'\uFF60'), 2);  // just below the half-width katakana
  EXPECT_EQ(TextPlane::width_of(U'\uFFA0'), 2);  // just above
  EXPECT_EQ(TextPlane::width_of(U'　'), 2);
  EXPECT_EQ(TextPlane::width_of(U'é'), 2);
}

}  // namespace
}  // namespace torikago::pc98
