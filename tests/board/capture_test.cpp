// The capture rule, on small boards built to show one case each.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/play.h"

namespace torikago::board {
namespace {

using testing::custom_stage;
using testing::Play;
using testing::RecordingView;

// One board, the moves made on it and what the last move must draw and leave behind.
struct CaptureCase {
  const char* name;
  std::vector<const char*> map;
  // Directions for tilt, in order; only the drawing of the last one is compared.
  std::vector<int> moves;
  std::vector<std::string> after_animation;  // the capture's drawing, in order
  // The number of the move that caught the bird, or kFree. Its length also tells how many birds
  // the map must have.
  std::vector<int> fg;                       // of birds 2, 3, ... after the last move
  int caught_by_hand = -1;                   // a bird marked caught before the moves
};

// The first four cases end in a capture and the other six must not. In "two birds in a row" the
// left person goes from x = 1 to 3 and the birds from 3, 4 to 4, 5, which closes the span up to
// the person at 6.
const CaptureCase kCases[] = {
    {"row, persons close in at move 2",
     {"#######", "#+ * +#", "#######"},
     {2, 1},
     {RecordingView::piece(1, 1, '+', 3), "cell(2,1,'@')", RecordingView::piece(3, 1, '+', 1)},
     {2}},
    {"column, persons close in",
     {"###", "#+#", "# #", "#*#", "# #", "#+#", "###"},
     {2},
     {RecordingView::piece(1, 1, '+', 4), "cell(1,2,'@')", RecordingView::piece(1, 3, '+', 2)},
     {1}},
    {"two birds in a row, left to right",
     {"########", "#+ ** +#", "########"},
     {3},
     {RecordingView::piece(3, 1, '+', 3), "cell(4,1,'@')", "cell(5,1,'@')",
      RecordingView::piece(6, 1, '+', 1)},
     {1, 1}},
    {"a bird slides between persons who stand still",
     {"#####", "#+  #", "#  *#", "#+  #", "#####"},
     {1},
     {RecordingView::piece(1, 1, '+', 4), "cell(1,2,'@')", RecordingView::piece(1, 3, '+', 2)},
     {1}},
    {"an empty cell in the span", {"#######", "#+* *+#", "#######"}, {2}, {}, {kFree, kFree}},
    {"a wall in the span", {"#######", "#+*#*+#", "#######"}, {2}, {}, {kFree, kFree}},
    {"an empty cell in a column span",
     {"###", "#+#", "#*#", "# #", "#+#", "###"},
     {1},
     {},
     {kFree}},
    {"a caught bird among free birds in a column",
     {"###", "#+#", "#*#", "#*#", "#*#", "#+#", "###"},
     {1},
     {},
     {kFree, 0, kFree},
     3},
    {"persons side by side in a row", {"######", "#*++*#", "######"}, {2}, {}, {kFree, kFree}},
    {"persons side by side in a column",
     {"###", "#*#", "#+#", "#+#", "#*#", "###"},
     {1},
     {},
     {kFree, kFree}},
};

// Compares the drawing first, then the state of every bird.
TEST(BoardCapture, CatchesExactlyTheSpansFilledWithFreeBirds) {
  for (const CaptureCase& t : kCases) {
    SCOPED_TRACE(t.name);
    Play p(custom_stage(t.map));
    p.start(0);
    if (t.caught_by_hand >= 0) {
      const int k = t.caught_by_hand;
      // Both the cell's character and the bird's number are set, as a real capture leaves them; 0
      // sets it apart from any catch made by the moves.
      p.b.jotai[p.x(k)][p.y(k)] = '@';
      p.b.fg[k] = 0;
    }
    for (int d : t.moves) {
      // Drops what earlier moves drew.
      p.view.clear();
      p.tilt(d);
    }
    // The first call starting with 'a' marks the animation; all calls after it belong to the
    // capture.
    const auto animated = std::find_if(p.view.calls.begin(), p.view.calls.end(),
                                       [](const std::string& c) { return c[0] == 'a'; });
    // Must stop the test here, since animated + 1 is no valid position when nothing was found.
    ASSERT_NE(animated, p.view.calls.end());
    EXPECT_EQ(std::vector<std::string>(animated + 1, p.view.calls.end()), t.after_animation);
    // Pieces 0 and 1 are the persons, so birds count from 2. A wrong count would make the loop
    // index past the expected values.
    ASSERT_EQ(p.b.tama, 2 + static_cast<int>(t.fg.size()));
    for (int k = 2; k < p.b.tama; ++k) {
      EXPECT_EQ(p.b.fg[k], t.fg[k - 2]) << "bird " << k;
      EXPECT_EQ(p.b.jotai[p.x(k)][p.y(k)], t.fg[k - 2] == kFree ? '*' : '@') << "bird " << k;
      // A caught bird keeps its place on the board.
      EXPECT_EQ(p.b.ban[p.x(k)][p.y(k)], k);
    }
  }
}

}  // namespace
}  // namespace torikago::board
