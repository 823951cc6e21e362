// The generator on small sources of our own: what it writes from good art, and how it
// refuses bad art.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pc98/game_files.h"
#include "pictures/picture_record.h"
#include "support/temp_folder.h"

namespace torikago::pictures_test {
namespace {

namespace fs = std::filesystem;

// Runs the picture generator as a separate program on a legend and art written into a temporary
// folder, then checks its exit status, its messages and the file it writes. good_art builds a
// complete set of pictures with two known marks in each. One test decodes the resulting records
// and looks for those marks; the others spoil one thing in the art or the legend and expect a
// refusal that names the place and leaves no output file. The fixture writes the legend before
// each test, and make writes the art before each run.
constexpr const char* kLegend =
    "// one character per colour\n"
    "colour . 0 black\ncolour b 1 blue\ncolour g 2 green\ncolour c 3 cyan\n"
    "colour r 4 red\ncolour m 5 magenta\ncolour y 6 brown\ncolour w 7 light grey\n"
    "colour d 8 dark grey\ncolour B 9 light blue\ncolour G 10 light green\n"
    "colour C 11 light cyan\ncolour R 12 light red\ncolour M 13 light magenta\n"
    "colour Y 14 yellow\ncolour W 15 white\n";

// The generator's exit code, and what it wrote to standard error.
struct Outcome {
  int status;
  std::string errors;
};

// Every picture in file order, black but for two marks: light red (12 = 1100b) at
// (index, 0), which tells the records apart, and cyan (3 = 0011b) at (w - 2, 1), next to
// the black column. Neither colour reads the same with its bits reversed.
std::vector<std::string> good_art() {
  std::vector<std::string> lines = {"// art for the generator's tests", ""};
  for (size_t i = 0; i < file_order().size(); ++i) {
    const Entry& e = file_order()[i];
    const int w = e.kind == Kind::kPiece ? 29 : e.kind == Kind::kWall ? 30 : 64;
    const int h = e.kind == Kind::kPiece ? 29 : e.kind == Kind::kWall ? 30 : 58;
    lines.push_back("picture " + std::string(e.name) + " " + std::to_string(w) + " " +
                    std::to_string(h));
    for (int y = 0; y < h; ++y) {
      std::string row(static_cast<size_t>(w), '.');
      // The picture's index is used as a column, so it must stay below the width, and for a piece
      // also left of the last column, which has to be black.
      if (y == 0) row[i] = 'R';
      // For a piece of width 29 this is column 27, the last one that may hold a colour.
      if (y == 1) row[static_cast<size_t>(w - 2)] = 'c';
      lines.push_back(row);
    }
    lines.push_back("");
  }
  return lines;
}

// The index of a picture's header line; its row r is at index + 1 + r, on line index + 2 + r.
size_t header(const std::vector<std::string>& lines, const std::string& name) {
  const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
    // The space after the name keeps "arrow2" from matching the header of arrow21 or arrow22.
    return l.rfind("picture " + name + " ", 0) == 0;
  });
  EXPECT_NE(it, lines.end()) << name;
  return static_cast<size_t>(it - lines.begin());
}

class MakePictures : public ::testing::Test {
 protected:
  void SetUp() override { write("legend.txt", {kLegend}); }

  void write(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(dir / name);
    // The legend arrives as one string that already ends in a line feed, the art as lines without
    // one, so a line feed is added only where it is missing. The test for an empty line must come
    // first, since back() needs at least one character.
    for (const auto& l : lines) out << l << (l.empty() || l.back() != '\n' ? "\n" : "");
  }

  Outcome make(const std::vector<std::string>& art) {
    write("art.txt", art);
    // The paths are quoted for the shell, which would otherwise split them at spaces, and standard
    // error goes to a file that is read back below.
    const std::string cmd = std::string("\"") + TORIKAGO_MAKE_PICTURES + "\" --out \"" +
                            out().string() + "\" \"" + (dir / "legend.txt").string() + "\" \"" +
                            (dir / "art.txt").string() + "\" 2>\"" + (dir / "errors").string() +
                            "\"";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(dir / "errors");
    // system() returns a wait status, from which the program's own exit code has to be extracted.
    return {WEXITSTATUS(raw), std::string(std::istreambuf_iterator<char>(in), {})};
  }

  fs::path out() const { return dir / pc98::kPictureFile; }
  // The folder must be declared before dir, because members are initialised in the order of their
  // declaration and dir takes its path from it.
  torikago::testing::TempFolder folder{"make-pictures"};
  fs::path dir = folder.path();
};

TEST_F(MakePictures, WritesEveryRecordInFileOrderInPlanarRows) {
  const Outcome run = make(good_art());
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto f = read_bytes(out().string());
  ASSERT_EQ(f.size(), 11294u);

  // arrow3's first row: colour 12 = 1100b at x 0 lights bit 7 of the first byte in the
  // plane rows of bits 3 and 2; its second row: colour 3 = 0011b at x 27 lights bit 4 of
  // the last byte in the plane rows of bits 1 and 0.
  const std::vector<int> row0(f.begin() + 4, f.begin() + 20);
  // Four bytes come before the pixels. A row of 29 pixels needs 4 bytes in each of 4 planes, 16 in
  // all, so the first row fills bytes 4 to 19 and the second starts at 20.
  EXPECT_EQ(row0, (std::vector<int>{0x80, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const std::vector<int> row1(f.begin() + 20, f.begin() + 36);
  EXPECT_EQ(row1, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0x10}));

  for (size_t i = 0; i < file_order().size(); ++i) {
    const Entry& e = file_order()[i];
    const Decoded d = decode(f, e.offset);
    SCOPED_TRACE(e.name);
    // The mark's column is the picture's place in the file order, so two records that changed
    // places would fail here even if they have the same size.
    EXPECT_EQ(d.at(static_cast<int>(i), 0), 12);
    EXPECT_EQ(d.at(d.w - 2, 1), 3);
    // Just the two marks may be lit; a stray pixel anywhere else would raise the count.
    EXPECT_EQ(d.lit(), 2);
    EXPECT_TRUE(d.bits_past_width_clear);
    EXPECT_TRUE(d.spare_clear);
  }
  const Decoded menu = decode(f, 8962);
  EXPECT_EQ(menu.w, 64);
  EXPECT_EQ(menu.h, 58);
}

// One way to spoil good art and the complaint expected for it. The line function is given the art
// after spoiling, so it has to look for names as they stand then.
struct BadArt {
  const char* what;
  std::function<void(std::vector<std::string>&)> spoil;
  std::function<int(const std::vector<std::string>&)> line;  // 0: none named
  std::vector<std::string> words;                            // the message names these
};

TEST_F(MakePictures, RefusesBadArtNamingFileAndLine) {
  // Row r of a picture is on line header + 2 + r, counted from 1. Shortening row 5 of arrow9 is
  // therefore reported at header + 7, while a fault in a picture's size or name is reported at its
  // header line, header + 1.
  const std::vector<BadArt> cases = {
      {"a row too short",
       [](auto& l) { l[header(l, "arrow9") + 1 + 5].pop_back(); },
       [](const auto& l) { return static_cast<int>(header(l, "arrow9")) + 7; },
       {"arrow9", "28 characters", "29"}},
      {"a row too long",
       [](auto& l) { l[header(l, "arrow21") + 1 + 57] += "."; },
       [](const auto& l) { return static_cast<int>(header(l, "arrow21")) + 59; },
       {"arrow21", "65 characters"}},
      {"a character outside the legend",
       [](auto& l) { l[header(l, "arrow12") + 1 + 3][4] = '?'; },
       [](const auto& l) { return static_cast<int>(header(l, "arrow12")) + 5; },
       {"arrow12", "'?'", "legend"}},
      {"a picture missing",
       [](auto& l) { l.erase(l.begin() + static_cast<long>(header(l, "arrow22")), l.end()); },
       [](const auto&) { return 0; },
       {"arrow22", "missing"}},
      {"a picture given twice",
       [](auto& l) {
         const size_t h = header(l, "arrow5");
         // The block is the header and 30 rows, 31 lines. Added at the end, its header is on line
         // size - 30, and the second copy is the one reported.
         const std::vector<std::string> block(l.begin() + static_cast<long>(h),
                                              l.begin() + static_cast<long>(h + 31));
         l.insert(l.end(), block.begin(), block.end());
       },
       [](const auto& l) { return static_cast<int>(l.size()) - 30; },
       {"arrow5", "twice"}},
      {"a name no picture has",
       [](auto& l) { l[header(l, "arrow6")] = "picture arrow23 30 30"; },
       [](const auto& l) { return static_cast<int>(header(l, "arrow23")) + 1; },
       {"arrow23"}},
      {"a wall of piece size",
       [](auto& l) {
         const size_t h = header(l, "arrow5");
         l[h] = "picture arrow5 29 29";
         // The last row goes first, then one character from each of the 29 rows left, so the rows
         // agree with the new header and the size is the only fault.
         l.erase(l.begin() + static_cast<long>(h + 30));
         for (size_t r = h + 1; r < h + 30; ++r) l[r].pop_back();
       },
       [](const auto& l) { return static_cast<int>(header(l, "arrow5")) + 1; },
       {"arrow5", "30 x 30"}},
      {"a menu picture too wide for the menu's rectangle",
       [](auto& l) {
         const size_t h = header(l, "arrow21");
         l[h] = "picture arrow21 65 58";
         // All 58 rows grow to 65 characters to match the header; otherwise the picture could be
         // refused for a row's length instead of its width.
         for (size_t r = h + 1; r < h + 59; ++r) l[r] += ".";
       },
       [](const auto& l) { return static_cast<int>(header(l, "arrow21")) + 1; },
       {"arrow21", "65 x 58"}},
      {"a piece drawn on its bottom row",
       [](auto& l) { l[header(l, "arrow16") + 1 + 28][3] = 'W'; },
       [](const auto& l) { return static_cast<int>(header(l, "arrow16")) + 30; },
       {"arrow16", "bottom row"}},
      {"a piece drawn in its right column",
       [](auto& l) { l[header(l, "arrow20") + 1 + 10][28] = 'W'; },
       [](const auto& l) { return static_cast<int>(header(l, "arrow20")) + 12; },
       {"arrow20", "right column"}},
      {"a file ending inside a picture",
       [](auto& l) { l.resize(header(l, "arrow22") + 11); },
       [](const auto& l) { return static_cast<int>(header(l, "arrow22")) + 1; },
       {"arrow22", "after 10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from fresh art, so one case's damage cannot reach the next.
    auto art = good_art();
    c.spoil(art);
    const Outcome run = make(art);
    EXPECT_EQ(run.status, 1);
    const int line = c.line(art);
    const std::string where = (dir / "art.txt").string() + (line ? ":" + std::to_string(line) : "");
    EXPECT_NE(run.errors.find(where + ": "), std::string::npos) << run.errors;
    for (const auto& w : c.words) EXPECT_NE(run.errors.find(w), std::string::npos) << run.errors;
    // A refused run leaves no file for a later build step to take for a good one.
    EXPECT_FALSE(fs::exists(out()));
  }
}

TEST_F(MakePictures, RefusesALegendWithoutEveryColour) {
  std::string legend = kLegend;
  // The whole line goes, its line feed included, which leaves 15 colours. The art uses only black,
  // light red and cyan, so the refusal comes although no picture needs colour 13.
  legend.erase(legend.find("colour M 13"), std::string("colour M 13 light magenta\n").size());
  write("legend.txt", {legend});
  const Outcome run = make(good_art());
  EXPECT_EQ(run.status, 1);
  // The place named is the first picture's header in the art, not a line of the legend.
  EXPECT_NE(run.errors.find("art.txt:3: "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("colour 13"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(out()));
}

}  // namespace
}  // namespace torikago::pictures_test
