// The stage-pack text format: the built-in stages through it and back, every check with a
// fixture file that shows it, and the lenient forms a text editor leaves.

#include "stages/pack_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "solver/solve.h"
#include "stages/pack_catalogue.h"
#include "stages/prove.h"
#include "support/files.h"

namespace torikago::stages {
namespace {

namespace fs = std::filesystem;

// TORIKAGO_SOURCE must name the source tree before these tests run, since getenv's result goes
// straight into a path.
fs::path fixtures() {
  return fs::path(std::getenv("TORIKAGO_SOURCE")) / "tests" / "stages";
}

// Every problem of a file, read and then proved, as the programs say them.
std::string messages_of(const fs::path& file) {
  const std::string text = torikago::testing::read_file(file);
  const ReadPack read = read_pack_text(text);
  std::vector<Problem> problems = read.problems;
  // Proving needs a pack that read without problems, so a fixture shows either its reading
  // problems or its proving problems, not a mix of both.
  if (read.ok()) {
    solver::Solver solver(1);
    problems = prove_pack(read.pack, solver).problems;
  }
  std::string out;
  // The bare file name goes in front of each problem; the fixture test builds the same prefix when
  // it searches this text.
  for (const Problem& p : problems) out += describe(file.filename().string(), p) + "\n";
  return out;
}

TEST(PackText, TheBuiltInStagesWrittenAndReadBackAreTheSameCatalogueByteForByte) {
  const board::Catalogue& builtin = board::builtin_catalogue();
  const std::string text = write_pack_text(pack_of_catalogue(builtin));
  const ReadPack read = read_pack_text(text);
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty list after a good read.
  ASSERT_TRUE(read.ok()) << describe("export", read.problems.front());
  ASSERT_EQ(read.pack.stages.size(), 10u);
  board::Catalogue again;
  fill_catalogue(read.pack, again);
  // Compares the raw bytes of the whole object, not member by member, so a catalogue member that
  // pointed to its own memory would differ here even with equal contents.
  EXPECT_EQ(std::memcmp(&again, &builtin, sizeof again), 0);
  // Writing what was read gives the first text again, so nothing the writer puts out is lost or
  // reshaped by the reader.
  EXPECT_EQ(write_pack_text(read.pack), text);
}

// Each fixture in bad/ names, in its "; expect:" line, the message it must get.
TEST(PackText, EveryBadFixtureGetsTheMessageThatPointsAtItsFault) {
  int files = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(fixtures() / "bad")) {
    SCOPED_TRACE(e.path().filename().string());
    const std::string text = torikago::testing::read_file(e.path());
    const std::size_t at = text.find("; expect: ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + std::strlen("; expect: ");
    // The expected text runs from just after the 10-character marker to the end of that line. With
    // no newline after it, find gives npos and substr stops at the end of the file.
    const std::string expected = text.substr(from, text.find('\n', from) - from);
    const std::string messages = messages_of(e.path());
    // A fixture may give just the beginning of its message, and further problems may stand beside
    // it. The file name and colon in front tie the expected text to the start of a problem.
    EXPECT_NE(messages.find(e.path().filename().string() + ": " + expected), std::string::npos)
        << messages;
    ++files;
  }
  // Without a lower bound, an empty bad/ directory would let the loop pass with nothing checked.
  EXPECT_GE(files, 20);
}

struct NotAPack {
  const char* name;
  // A std::string because one case holds a NUL byte. That case passes its length, 6 + 7 + 6 = 19
  // bytes, since a plain literal would be cut at the NUL.
  std::string bytes;
  const char* message;
};

TEST(PackText, WhatIsNoPackTextIsToldAsSuch) {
  const NotAPack cases[] = {
      {"empty", "", "the file is empty"},
      {"only comments", "torikago stages 1\n; nothing\n\n", "the file holds no stage"},
      {"NUL byte", std::string("#####\n#+*+#\0\n#####\n", 19), "line 2: this is not a text file"},
      {"Latin-1", "; caf\xE9\n#####\n", "line 1: this is not UTF-8 text"},
      {"too large", std::string(kMaxPackBytes + 1, '#'), "larger than 64 KiB"},
      {"bad format line", "torikago stages one\n#####\n#+*+#\n#####\n", "line 1: the first line"},
  };
  for (const NotAPack& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadPack read = read_pack_text(c.bytes);
    ASSERT_FALSE(read.ok());
    // A failed read must hand back no stages at all, not those it got through before the problem.
    EXPECT_TRUE(read.pack.stages.empty());
    EXPECT_NE(describe("f", read.problems.front()).find(c.message), std::string::npos)
        << describe("f", read.problems.front());
  }
}

// Each slip a hand-written pack makes is told at its own line with its own cause, never as
// a fault of a good row further on.
TEST(PackText, AMistypedLineIsToldAtItsLineWithItsCause) {
  // A good map under each slip, so that the slip is the one thing there is to report.
  const std::string map = "#####\n#+*+#\n#####\n";
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"header word", "torikago stagez 1\n" + map,
       "line 1: unknown word \"stagez\" in the first line: it reads \"torikago stages 1\""},
      {"header case", "torikago STAGES 1\n" + map, "line 1: \"STAGES\" is in the wrong case"},
      {"name case", "torikago stages 1\nName: x\n" + map,
       "stage 0, line 2, column 1: \"Name:\" is in the wrong case: write \"name:\""},
      {"target case", "torikago stages 1\nTARGET: 1\n" + map,
       "stage 0, line 2, column 1: \"TARGET:\" is in the wrong case: write \"target:\""},
      {"unknown key in capitals", "Author: me\n" + map,
       "stage 0, line 1, column 1: unknown line \"Author:\""},
      {"C1 control in a name", "name: a\xC2\x85z\n" + map,
       "stage 0, line 1: the name holds a control character (U+0085)"},
      {"C0 control in a name", "name: a\x1Bz\n" + map,
       "stage 0, line 1: the name holds a control character (U+001B)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadPack read = read_pack_text(c.bytes);
    ASSERT_FALSE(read.ok());
    // Exactly one problem: a slip must not set off further complaints about the good rows below
    // it.
    ASSERT_EQ(read.problems.size(), 1u) << describe("f", read.problems.back());
    EXPECT_EQ(describe("f", read.problems.front()).find(std::string("f: ") + c.message), 0u)
        << describe("f", read.problems.front());
  }
}

TEST(PackText, ALineOfSpacesBetweenStagesIsBlankAndANameMayHoldAnyLetter) {
  const std::string map = "#####\n#+*+#\n#####\n";
  // Were the three spaces taken as a row, the two maps would run together; two stages show that
  // the line parts them.
  const ReadPack spaced = read_pack_text("torikago stages 1\n" + map + "   \n" + map);
  ASSERT_TRUE(spaced.ok()) << describe("f", spaced.problems.front());
  EXPECT_EQ(spaced.pack.stages.size(), 2u);
  // The name mixes one-, two- and three-byte UTF-8 characters and must come back byte for byte.
  const ReadPack named = read_pack_text("name: \xC3\xA9t\xC3\xA9 \xE9\xB3\xA5\n" + map);
  ASSERT_TRUE(named.ok()) << describe("f", named.problems.front());
  EXPECT_EQ(named.pack.stages[0].name, "\xC3\xA9t\xC3\xA9 \xE9\xB3\xA5");
}

TEST(PackText, WindowsLineEndsAByteOrderMarkAndNoHeadingReadTheSame) {
  const std::string text = torikago::testing::read_file(fixtures() / "good_two.stages");
  const ReadPack plain = read_pack_text(text);
  ASSERT_TRUE(plain.ok());
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Drops the first line with its newline, so the fixture must begin with its heading.
  std::string headless = text.substr(text.find('\n') + 1);
  for (const std::string& variant : {crlf, "\xEF\xBB\xBF" + text, headless}) {
    const ReadPack read = read_pack_text(variant);
    ASSERT_TRUE(read.ok()) << describe("variant", read.problems.front());
    // The headless variant has its stages one line higher, yet the packs must still compare equal.
    EXPECT_EQ(read.pack, plain.pack);
  }
  ASSERT_EQ(plain.pack.stages.size(), 2u);
  EXPECT_EQ(plain.pack.stages[0].name, "corridor");
  EXPECT_EQ(plain.pack.stages[0].target, 20);
  // 0 stands for a stage that gives no target; it survives the write and read below, and proving
  // replaces it with the fewest moves.
  EXPECT_EQ(plain.pack.stages[1].target, 0);
  EXPECT_EQ(read_pack_text(write_pack_text(plain.pack)).pack, plain.pack);
}

TEST(PackProof, AStageWithoutATargetGetsItsFewestMovesAndOneSolve) {
  const ReadPack read =
      read_pack_text(torikago::testing::read_file(fixtures() / "good_two.stages"));
  ASSERT_TRUE(read.ok());
  solver::Solver solver(1);
  const ProvedPack proved = prove_pack(read.pack, solver);
  ASSERT_TRUE(proved.ok());
  EXPECT_EQ(proved.pack.stages[0].target, 20);  // given, and above the fewest 16
  EXPECT_EQ(proved.solutions[0].fewest, 16);
  EXPECT_EQ(proved.pack.stages[1].target, 24);  // the built-in stage 6's map
  EXPECT_EQ(proved.solutions[1].fewest, 24);
}

TEST(PackId, NamesTheMapsAndTargetsNotTheNames) {
  const Pack builtin = pack_of_catalogue(board::builtin_catalogue());
  const std::string id = pack_id(builtin);
  EXPECT_EQ(id.size(), 16u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c) != 0; }));
  Pack renamed = builtin;
  renamed.stages[3].name = "another name";
  EXPECT_EQ(pack_id(renamed), id);
  Pack retargeted = builtin;
  // 26 has to differ from the built-in target of stage 3, or the id would rightly stay the same.
  retargeted.stages[3].target = 26;
  EXPECT_NE(pack_id(retargeted), id);
  Pack moved = builtin;
  // Swaps two neighbouring cells of row 1. They must hold different characters, otherwise the map
  // does not change and neither does the id.
  std::swap(moved.stages[0].rows[1][1], moved.stages[0].rows[1][2]);
  EXPECT_NE(pack_id(moved), id);
  Pack fewer = builtin;
  fewer.stages.pop_back();
  EXPECT_NE(pack_id(fewer), id);
}

}  // namespace
}  // namespace torikago::stages
