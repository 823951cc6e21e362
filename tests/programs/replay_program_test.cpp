// Replays from the command line: a play recorded by torikago-sim --record watched again
// with --replay gives the same screens and beeper record and records itself anew as the
// same text, writing nothing into the folder; --verify believes a real solve only, from a
// file and from its code; a pack stage's replay plays without the pack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc98/game_files.h"
#include "support/files.h"
#include "support/game_folder.h"

namespace {

using torikago::testing::GameFolder;
using torikago::testing::Ran;
using torikago::testing::read_file;
using torikago::testing::write_file;

// Stage 0's fewest-move solve, typed three moves at once and then the rest later, and
// the key that ends the solve's wait.
constexpr const char* kSolve = "0868<wait 700>4262428486868<enter>";

std::string replace_line(std::string text, const std::string& name, const std::string& line) {
  const std::size_t at = text.find("\n" + name + ": ") + 1;
  text.replace(at, text.find('\n', at) - at, line);
  return text;
}

// Watched again, a play is the run it was, frame by frame and to the microsecond of every
// note: keys typed during a slide or a wait, and a wait at the menu before the stage's digit.
TEST(Replay, WatchedAgainItIsTheSamePlayAndChangesNothing) {
  const struct {
    const char* keys;
    const char* result;
  } plays[] = {
      {kSolve, "solved in 16 moves\n"},
      {"<wait 37>2<right>B<down>B2M", "left after 1 "},
      {"<wait 70>x<wait 40> <wait 9>3<wait 500>6m", "left after 1 "},
      {"1<wait 13>4<wait 333>6<wait 1001>8<wait 7>2<wait 2500>m", "left after 4 moves\n"},
  };
  for (const auto& play : plays) {
    SCOPED_TRACE(play.keys);
    GameFolder g;
    const Ran played = g.sim({"--keys", play.keys, "--record", "play.replay", "--gif", "played.gif",
                              "--beeper-log", "played.log", "--wav", "played.wav"});
    ASSERT_EQ(played.status, 3) << played.err;
    const std::string replay = read_file(g.dir() / "play.replay");
    EXPECT_NE(replay.find(std::string("\nresult: ") + play.result), std::string::npos) << replay;
    const std::string records = read_file(g.dir() / torikago::pc98::kBestMovesFile);
    write_file(g.dir() / torikago::pc98::kBestMovesFile, GameFolder::kFresh);

    const Ran watched = g.sim({"--replay", "play.replay", "--gif", "watched.gif", "--beeper-log",
                               "watched.log", "--wav", "watched.wav", "--record", "again.replay"});
    ASSERT_EQ(watched.status, 0) << watched.err;
    EXPECT_EQ(read_file(g.dir() / "watched.log"), read_file(g.dir() / "played.log"));
    EXPECT_TRUE(read_file(g.dir() / "watched.wav") == read_file(g.dir() / "played.wav"));
    EXPECT_TRUE(read_file(g.dir() / "watched.gif") == read_file(g.dir() / "played.gif"));
    EXPECT_EQ(read_file(g.dir() / "again.replay"), replay);
    EXPECT_EQ(read_file(g.dir() / torikago::pc98::kBestMovesFile), GameFolder::kFresh)
        << "a replay records nothing";
    if (play.keys == kSolve) {
      EXPECT_EQ(records, "16000000000000000000");
    }
  }
}

TEST(Replay, VerifyBelievesOnlyARealSolve) {
  GameFolder g;
  ASSERT_EQ(g.sim({"--keys", kSolve, "--record", "solve.replay"}).status, 3);
  const std::string replay = read_file(g.dir() / "solve.replay");
  const Ran real = g.sim({"--verify", "solve.replay"});
  EXPECT_EQ(real.status, 0) << real.err;
  EXPECT_EQ(real.out, "stage 0: solved in 16 moves, within the target of 16\n");
  const Ran code = g.sim({"--code", "solve.replay"});
  ASSERT_EQ(code.status, 0) << code.err;
  EXPECT_LE(code.out.size(), 48u) << code.out;
  const std::string short_code = code.out.substr(0, code.out.size() - 1);
  EXPECT_EQ(g.sim({"--verify", short_code}).out, real.out) << "the code plays the same solve";

  const std::size_t keys = replay.find("keys:");
  const std::string truncated = replay.substr(0, replay.rfind(' ', replay.size() - 30)) + "\n";
  const std::string last_move_changed = [&] {
    std::string t = replay;
    const std::size_t last = t.rfind("/6 ");  // the last move, right, becomes left
    t[last + 1] = '4';
    return t;
  }();
  const struct {
    const char* what;
    std::string text;
    int status;
    std::string says;
  } cases[] = {
      {"truncated", truncated, 1, "stage 0: the keys end before the play does\n"},
      {"edited", last_move_changed, 1, ""},
      {"another stage", replace_line(replay, "stage", "stage: 1"), 1, ""},
      {"a later format", "torikago replay 3" + replay.substr(replay.find('\n')), 2, ""},
      {"not a replay", replay.substr(keys), 2, ""},
  };
  ASSERT_NE(keys, std::string::npos);
  for (const auto& c : cases) {
    write_file(g.dir() / "bad.replay", c.text);
    const Ran r = g.sim({"--verify", "bad.replay"});
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.out << r.err;
    if (!c.says.empty()) {
      EXPECT_EQ(r.out, c.says) << c.what;
    }
    if (c.status == 1) {
      EXPECT_EQ(r.out.find("solved"), std::string::npos) << c.what << r.out;
    } else {
      EXPECT_NE(r.err, "") << c.what;
    }
  }
  std::string damaged = short_code;
  damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_NE(g.sim({"--verify", damaged}).err.find("damaged"), std::string::npos) << damaged;
}

// What a check says and its status, for a replay's file and for its code alike.
struct Verdict {
  int status = -1;
  std::string says;
};
Verdict verify_file_and_code(const GameFolder& g, const std::string& text) {
  write_file(g.dir() / "v.replay", text);
  const Ran file = g.sim({"--verify", "v.replay"});
  const Ran code = g.sim({"--code", "v.replay"});
  EXPECT_EQ(code.status, 0) << code.err;
  const Ran coded = g.sim({"--verify", code.out.substr(0, code.out.size() - 1)});
  EXPECT_EQ(coded.out, file.out) << "the code is checked as its file";
  EXPECT_EQ(coded.status, file.status);
  return {file.status, file.out};
}

// The check plays what the replay's keys do and nothing else: keys past the play's end are
// told, never played (they once started another stage that ignored the way out); a hint is
// known from the H the play read, not from the file's line; and a play that outlasts the
// budget is stopped.
TEST(Replay, TheCheckTellsWhatTheKeysDoWhateverTheFileSays) {
  GameFolder g;
  ASSERT_EQ(g.sim({"--keys", kSolve, "--record", "solve.replay"}).status, 3);
  const std::string solve = read_file(g.dir() / "solve.replay");
  ASSERT_EQ(g.sim({"--hints", "--keys", "0h<wait 700>8684262428486868<enter>", "--record",
                   "hinted.replay"})
                .status,
            3);
  const std::string hinted = read_file(g.dir() / "hinted.replay");
  ASSERT_NE(hinted.find("\nhinted: yes\n"), std::string::npos) << hinted;
  std::string unsaid = hinted;
  unsaid.erase(unsaid.find("hinted: yes\n"), 12);
  const auto with_keys = [&](const std::string& keys) {
    return solve.substr(0, solve.find("keys:")) + "keys: " + keys + "\n";
  };
  const struct {
    const char* what;
    std::string text;
    int status;
    const char* says;
  } cases[] = {
      {"a key after the play", solve.substr(0, solve.size() - 1) + " 100/4\n", 1,
       "stage 0: solved in 16 moves, within the target of 16; then 1 key after the play, not "
       "played\n"},
      {"keys after, a stage and its leaving", solve.substr(0, solve.size() - 1) + " 0/1 0/m 5/q\n",
       1,
       "stage 0: solved in 16 moves, within the target of 16; then 3 keys after the play, not "
       "played\n"},
      {"the hinted line taken out", unsaid, 0,
       "stage 0: solved in 16 moves, within the target of 16, hints used\n"},
      {"a hinted line with no hint",
       std::string(solve).insert(solve.find("result:"), "hinted: yes\n"), 0,
       "stage 0: solved in 16 moves, within the target of 16\n"},
      {"a day between moves", with_keys("0/8 86400000/6 86400000/8"), 1,
       "stage 0: the play goes on past the check's budget\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Verdict v = verify_file_and_code(g, c.text);
    EXPECT_EQ(v.status, c.status);
    EXPECT_EQ(v.says, c.says);
  }
}

// The check reads nothing from the folder it runs in: an empty one proves a solve as well.
TEST(Replay, TheCheckNeedsNoFolder) {
  GameFolder g;
  ASSERT_EQ(g.sim({"--keys", kSolve, "--record", "solve.replay"}).status, 3);
  torikago::testing::TempFolder empty{"empty"};
  const Ran file = torikago::testing::run_in(empty.path(), "torikago-sim",
                                             {"--verify", (g.dir() / "solve.replay").string()});
  EXPECT_EQ(file.status, 0) << file.out << file.err;
  EXPECT_EQ(file.out, "stage 0: solved in 16 moves, within the target of 16\n");
  const Ran code = g.sim({"--code", "solve.replay"});
  const Ran coded = torikago::testing::run_in(
      empty.path(), "torikago-sim", {"--verify", code.out.substr(0, code.out.size() - 1)});
  EXPECT_EQ(coded.out, file.out) << coded.err;
}

// A pack's stage 1 left at once: its replay names the stage by a code of its own and plays, and
// proves, without the pack.
TEST(Replay, APackStagePlaysWithoutThePack) {
  GameFolder g;
  const std::string pack =
      (std::filesystem::path(std::getenv("TORIKAGO_SOURCE")) / "tests/stages/good_two.stages")
          .string();
  const Ran solve = g.sim({"--stages", pack, "--keys", "1m", "--record", "x.replay"});
  ASSERT_EQ(solve.status, 3) << solve.err;
  const std::string replay = read_file(g.dir() / "x.replay");
  EXPECT_EQ(replay.find("\nstage: 1\n"), std::string::npos) << replay;
  const Ran check = g.sim({"--verify", "x.replay"});
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_EQ(check.out.rfind("the pack stage ", 0), 0u) << check.out;
  EXPECT_NE(check.out.find(": left after 0 moves"), std::string::npos) << check.out;
}

}  // namespace
