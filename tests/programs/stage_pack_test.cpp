// Stage packs from the command line: a pack file and its code played on the simulation
// host with records of their own, bad packs refused before anything runs, the largest
// stage's screen, and torikago-solve's --export, --code and --stages.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "host/sim/captures.h"
#include "pc98/game_files.h"
#include "stages/pack_catalogue.h"
#include "stages/pack_text.h"
#include "support/files.h"
#include "support/game_folder.h"
#include "support/golden.h"
#include "support/stage0_solves.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using torikago::testing::read_file;
using torikago::testing::write_file;
using Game = torikago::testing::GameFolder;
using torikago::testing::Ran;
using torikago::testing::run_in;

fs::path fixture(const char* name) {
  return fs::path(std::getenv("TORIKAGO_SOURCE")) / "tests" / "stages" / name;
}

// Stage 2 and 9 at the menu, then stage 0 solved, and back at the menu 2, 9, 3, 6.
const std::string kSolveAndBack = std::string("290") + torikago::testing::kStage0In16 + "x2936";

// A pack of two: the menu shows two columns, the digits 2 to 9 start nothing, a solve
// goes into the pack's own file and the original file keeps every byte.
TEST(PackPlay, AFileAndItsCodePlayWithRecordsOfTheirOwn) {
  Game g;
  const std::string pack = fixture("good_two.stages").string();
  const Ran solved =
      g.sim({"--stages", pack, "--keys", kSolveAndBack, "--screen-text", "menu.txt"});
  ASSERT_EQ(solved.status, 3) << solved.err;
  const std::string menu = read_file(g.dir() / "menu.txt");
  EXPECT_NE(menu.find("０番から１番までの画面があります"), std::string::npos) << menu;
  EXPECT_NE(menu.find("画面Ｎｏ.             0   1\n"), std::string::npos) << menu;
  EXPECT_NE(menu.find("あなたの最短手数     16  **\n"), std::string::npos) << menu;
  EXPECT_NE(menu.find("ＳＣＯＲＥ          100   0 "), std::string::npos) << menu;
  EXPECT_EQ(g.pack_records(), "16000000000000000000");
  EXPECT_EQ(read_file(g.dir() / torikago::pc98::kBestMovesFile), Game::kFresh);

  // The same pack as a code: the same id, so the same records, now read back.
  const Ran code = run_in(g.dir(), "torikago-solve", {"--code", pack});
  ASSERT_EQ(code.status, 0) << code.err;
  const std::string text = code.out.substr(0, code.out.find('\n'));
  const Ran again =
      g.sim({"--stages", text, "--lang", "en", "--keys", "", "--screen-text", "menu.txt"});
  ASSERT_EQ(again.status, 3) << again.err;
  const std::string english = read_file(g.dir() / "menu.txt");
  EXPECT_NE(english.find("There are stages 0 to 1"), std::string::npos) << english;
  EXPECT_NE(english.find("Your fewest moves    16  **"), std::string::npos) << english;
  EXPECT_EQ(g.pack_records(), "16000000000000000000");
  EXPECT_EQ(read_file(g.dir() / torikago::pc98::kBestMovesFile), Game::kFresh);
}

// Nothing of a bad pack is played, and the message names the file and the place.
TEST(PackPlay, ABadPackIsRefusedWithItsMessageAndNothingRuns) {
  Game g;
  ::mkfifo((g.dir() / "fifo.stages").c_str(), 0644);
  fs::create_directory(g.dir() / "folder.stages");
  write_file(g.dir() / "large.stages", std::string(200'000, '#'));
  const struct {
    std::string argument;
    const char* message;
  } cases[] = {
      {fixture("bad/open_border.stages").string(), "line 4, column 7 (cell 6, 2): the border"},
      {fixture("bad/unsolvable.stages").string(), "stage 1, line 10: no solve within 60"},
      {"fifo.stages", "fifo.stages: cannot be read (not a regular file)"},
      {"folder.stages", "folder.stages: cannot be read (it is a folder)"},
      {"large.stages", "large.stages: the file is larger than 64 KiB"},
      {"missing.stages", "missing.stages: not found"},
      {"AgEHBhDVkMQzVlrU", "stage code: this stage code is of version 2"},
      {"AQEHBhDVkMQzVlDU", "stage code: the stage code is damaged"},
      {"", "--stages needs a value"},
      {std::string(100'000, 'A'), "stage code: this is too long for a stage code"},
      {std::string(100'000, '/') + "x.stages", "////... (100008 characters): not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument.substr(0, 80));
    const Ran r = g.sim({"--stages", c.argument, "--keys", "q", "--screen-png", "screen.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_LT(r.err.size(), 4000u);
    EXPECT_FALSE(fs::exists(g.dir() / "screen.png"));
    EXPECT_FALSE(fs::exists(g.dir() / "stages"));
  }
}

// A code as it is pasted: from the page's link, with spaces or a line break, with padding.
TEST(PackPlay, ACodeIsTakenAsItIsPasted) {
  Game g;
  for (const std::string pasted :
       {"#stages=AQEHBhDVkMQzVlDT", "stages=AQEHBhDVkMQzVlDT", " AQEH BhDV\nkMQz VlDT ",
        "AQEHBhDVkMQzVlDT==", "http://localhost/torikago/#stages=AQEHBhDVkMQzVlDT"}) {
    SCOPED_TRACE(pasted);
    const Ran r =
        g.sim({"--stages", pasted, "--lang", "en", "--keys", "", "--screen-text", "menu.txt"});
    ASSERT_EQ(r.status, 3) << r.err;
    EXPECT_NE(read_file(g.dir() / "menu.txt").find("There is stage 0"), std::string::npos)
        << read_file(g.dir() / "menu.txt");
  }
}

// A ready pack is chosen by name, from the build tree as from the installed share folder;
// the desktop lists them all with their stage counts, the journey in its order.
TEST(PackPlay, AReadyPackIsChosenByName) {
  Game g;
  const Ran listed = run_in(g.dir(), "torikago", {"--list-packs"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::string expected = "easy         10 stages\nmedium       10 stages\nhard         10 stages\n";
  for (int n = 1; n <= 10; ++n) {
    char line[40];
    std::snprintf(line, sizeof line, "%-12s 10 stages\n", ("journey-" + std::to_string(n)).c_str());
    expected += line;
  }
  EXPECT_EQ(listed.out, expected);

  const Ran solved = run_in(g.dir(), "torikago-solve", {"--stages", "journey-3"});
  ASSERT_EQ(solved.status, 0) << solved.err;
  const Ran file = run_in(
      g.dir(), "torikago-solve",
      {"--stages",
       (fs::path(std::getenv("TORIKAGO_SOURCE")) / "data/stages/journey-3.stages").string()});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(solved.out, file.out);
  const Ran missing = run_in(g.dir(), "torikago-solve", {"--stages", "journey-11"});
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.err.find("journey-11: not found (no such file, ready pack or stage code)"),
            std::string::npos)
      << missing.err;
}

// The widest and tallest stage the reader takes, with the hints' dead-end line: the board
// stays clear of every text.
TEST(PackPlay, TheLargestStageFitsBesideItsTexts) {
  Game g;
  const Ran r = g.sim({"--stages", fixture("largest.stages").string(), "--hints", "--keys", "0H",
                       "--screen-png", "largest.png"});
  ASSERT_EQ(r.status, 3) << r.err;
  torikago::sim::Image png;
  ASSERT_EQ(torikago::sim::read_png((g.dir() / "largest.png").string(), png), "");
  torikago::testing::expect_golden(png, "pack_largest_stage.png");
}

TEST(SolveProgram, ExportsTheBuiltInStagesAsAPackThatReadsBackTheSame) {
  torikago::testing::TempFolder dir("export");
  const Ran r = run_in(dir.path(), "torikago-solve", {"--export"});
  ASSERT_EQ(r.status, 0) << r.err;
  const torikago::stages::ReadPack read = torikago::stages::read_pack_text(r.out);
  ASSERT_TRUE(read.ok());
  torikago::board::Catalogue c;
  torikago::stages::fill_catalogue(read.pack, c);
  EXPECT_EQ(std::memcmp(&c, &torikago::board::builtin_catalogue(), sizeof c), 0);
}

TEST(SolveProgram, RatesEachStageOfAPackAndRefusesABadOne) {
  torikago::testing::TempFolder dir("rate");
  const Ran r = run_in(dir.path(), "torikago-solve", {"--stages", fixture("good_two.stages")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "stage 0: fewest 16, target 20, states 1872, keys 8684262428486868\n"
            "stage 1: fewest 24, target 24, states 5829, keys 426248686268624862424262\n");
  const Ran bad =
      run_in(dir.path(), "torikago-solve", {"--code", fixture("bad/target_below_fewest.stages")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("target 15 is below the fewest moves, 16"), std::string::npos) << bad.err;
  EXPECT_EQ(run_in(dir.path(), "torikago-solve", {"--stages"}).status, 2);
  EXPECT_EQ(run_in(dir.path(), "torikago-solve", {"--export", "3"}).status, 2);
}

}  // namespace
