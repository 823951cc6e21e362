// The replay file and the replay code: every field and every byte round-trips through
// the file, the code keeps the keys exactly and their times to its step (a property over
// random replays), and a damaged, cut or later replay gets a message, never a play.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "replay/replay_code.h"
#include "replay/replay_text.h"
#include "stages/code_text.h"

namespace torikago::replay {
namespace {

// Stage 0 alone as a pack's share code.
constexpr const char* kStage0Code = "AQEHBhDVkMQzVlDT";

Replay random_replay(std::mt19937& rng) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Replay r;
  r.stage = pick(0, 3) == 0 ? kStage0Code : std::string(1, static_cast<char>('0' + pick(0, 9)));
  r.english = pick(0, 1) == 1;
  r.speed = 1 << pick(0, 3);
  r.hints = pick(0, 1) == 1;
  r.hinted = r.hints && pick(0, 1) == 1;
  r.redo = pick(0, 1) == 1;
  r.target = pick(0, 1) == 1;
  const int count = pick(0, 120);
  std::int64_t at = 0;
  for (int i = 0; i < count; ++i) {
    // Mostly the play's keys, sometimes any byte; mostly short gaps, sometimes long ones.
    const char* usual =
        "\x08\x0b\x0c\x0a"
        "4862brmhf \r";
    const auto byte = pick(0, 5) == 0 ? static_cast<std::uint8_t>(pick(0, 255))
                                      : static_cast<std::uint8_t>(usual[pick(0, 14)]);
    // Microseconds: often whole milliseconds, as a key typed ahead is read at a frame.
    const std::int64_t us = pick(0, 9) == 0 ? pick(0, 600000) * 1000LL : pick(0, 900000);
    at += pick(0, 2) == 0 ? us / 1000 * 1000 : us;
    r.keys.push_back({at, byte});
  }
  r.chosen_after_us = pick(0, 1) == 0 ? 0 : pick(1, 90000000);
  return r;
}

TEST(ReplayText, EveryFieldAndByteReadsBack) {
  std::mt19937 rng(7);
  for (int i = 0; i < 200; ++i) {
    Replay r = random_replay(rng);
    r.solved = i % 2 == 0;
    r.moves = i % 61;
    const ReadReplay back = read_replay(write_replay(r));
    ASSERT_EQ(back.error, "") << write_replay(r);
    EXPECT_EQ(back.replay, r) << write_replay(r);
  }
}

TEST(ReplayText, ABadFileIsToldNotPlayed) {
  const std::string good = "torikago replay 1\nstage: 0\nkeys: 0/8 369/6\n";
  ASSERT_EQ(read_replay(good).error, "");
  const struct {
    std::string text, message;
  } cases[] = {
      {"torikago replay 3\nstage: 0\nkeys: 0/8\n",
       "a later replay format (3); this torikago reads format 2"},
      {"torikago replay 1\nstage: 0\nkeys: 0/8 369.5/6\n",
       "line 3: key 2 \"369.5/6\" is not DELTA/KEY"},
      {"torikago replay 1\nstage: 0\nkeys: 0/8 369.125/6\n",
       "line 3: key 2 \"369.125/6\" is not DELTA/KEY"},
      {"torikago replay 2\nstage: 0\nkeys: 0/8 369.000/6\n",
       "line 3: key 2 \"369.000/6\" is not DELTA/KEY"},
      {"torikago replay 2\nstage: 0\nkeys: 0/8 369.-12/6\n",
       "line 3: key 2 \"369.-12/6\" is not DELTA/KEY"},
      {"torikago replay 1\nstage: 0\nwait: 37\nkeys:\n", "line 3: unknown line \"wait: 37\""},
      {"torikago replay 2\nstage: 0\nwait: 0\nkeys:\n", "line 3: bad wait \"0\""},
      {"torikago replay 2\nstage: 0\nwait: soon\nkeys:\n", "line 3: bad wait \"soon\""},
      {"torikago stages 1\n", "not a replay (no \"torikago replay\" line)"},
      {"", "not a replay (no \"torikago replay\" line)"},
      {"torikago replay one\nstage: 0\nkeys:\n", "line 1: no format version"},
      {"torikago replay 1\nstage: 0\n", "no keys: line"},
      {"torikago replay 1\nkeys: 0/8\n", "no stage: line"},
      {"torikago replay 1\nstage: 12\nkeys:\n",
       "line 2: the stage is neither 0 to 9 nor the code of one stage"},
      {"torikago replay 1\nstage: 0\nkeys: 0/8 -5/6\n", "line 3: key 2 \"-5/6\" is not DELTA/KEY"},
      {"torikago replay 1\nstage: 0\nkeys: 0/xZZ\n", "line 3: key 1 \"0/xZZ\" is not DELTA/KEY"},
      {"torikago replay 1\nstage: 0\nkeys: 10\n", "line 3: key 1 \"10\" is not DELTA/KEY"},
      {"torikago replay 1\nstage: 0\noptions: fast\nkeys:\n", "line 3: unknown option \"fast\""},
      {"torikago replay 1\nstage: 0\nspeed: 3\nkeys:\n", "line 3: unknown line \"speed: 3\""},
      {"torikago replay 1\nstage: 0\nresult: won\nkeys:\n", "line 3: bad result \"won\""},
      {"torikago replay 1\nstage: 0\nresult: solved in 16 moves!\nkeys:\n",
       "line 3: bad result \"solved in 16 moves!\""},
      {"torikago replay 1\nstage: 0\nkeys: 0/8\nkeys: 0/6\n", "line 4: a second keys: line"},
      {"torikago replay 1\nstage: 0\nplayer: me\nkeys:\n", "line 3: unknown line \"player: me\""},
  };
  for (const auto& c : cases) {
    const ReadReplay read = read_replay(c.text);
    EXPECT_EQ(read.error, c.message) << c.text;
    EXPECT_TRUE(read.replay.keys.empty()) << c.text;
  }
  EXPECT_EQ(read_replay(std::string(kMaxReplayBytes + 1, 'x')).error,
            "larger than a replay can be");
}

// The result line says "1 move"; "1 moves", as earlier builds wrote it, still reads.
TEST(ReplayText, TheResultSaysOneMoveAndReadsTheOlderPlural) {
  Replay r;
  r.stage = "0";
  r.moves = 1;
  EXPECT_NE(write_replay(r).find("\nresult: left after 1 move\n"), std::string::npos);
  r.solved = true;
  r.moves = 16;
  EXPECT_NE(write_replay(r).find("\nresult: solved in 16 moves\n"), std::string::npos);
  const struct {
    const char* line;
    bool read;
    int moves;
  } cases[] = {
      {"left after 1 move", true, 1},  {"left after 1 moves", true, 1},
      {"solved in 1 move", true, 1},   {"left after 0 moves", true, 0},
      {"left after 2 move", false, 0}, {"left after 0 move", false, 0},
      {"solved in 16 move", false, 0}, {"left after 1 movess", false, 0},
  };
  for (const auto& c : cases) {
    const ReadReplay read =
        read_replay(std::string("torikago replay 2\nstage: 0\nresult: ") + c.line + "\nkeys:\n");
    EXPECT_EQ(read.error.empty(), c.read) << c.line << ": " << read.error;
    if (c.read) {
      EXPECT_EQ(read.replay.moves, c.moves) << c.line;
    }
  }
}

// Every older replay reads: a format-1 file's whole milliseconds and a format-1 code's
// steps are the same times in microseconds, with no wait before the stage's digit.
TEST(ReplayText, AFormatOneFileAndCodeReadAsTheyWereMeant) {
  const std::string file =
      "torikago replay 1\nstage: 0\nlang: ja\nspeed: 1\nresult: solved in 16 moves\n"
      "keys: 0/8 369/6 165/8 94/4 1023/2 352/6 774/2 143/4 778/2 379/8 452/4 282/8 139/6 402/8 "
      "140/6 99/8 6717/x0D\n";
  const ReadReplay read = read_replay(file);
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.replay.chosen_after_us, 0);
  ASSERT_EQ(read.replay.keys.size(), 17u);
  EXPECT_EQ(read.replay.keys[1], (ReplayKey{369000, '6'}));
  EXPECT_EQ(read.replay.keys[16], (ReplayKey{12308000, '\r'}));
  EXPECT_TRUE(read.replay.solved);

  const ReadReplay code = decode_replay_code("AQAAEVBnVEJ_FGd_EEJ_EFhJVWNYY1LvhgE-nA");
  ASSERT_EQ(code.error, "");
  EXPECT_EQ(code.replay.chosen_after_us, 0);
  ASSERT_EQ(code.replay.keys.size(), read.replay.keys.size());
  for (std::size_t k = 0; k < code.replay.keys.size(); ++k) {
    EXPECT_EQ(code.replay.keys[k].byte, read.replay.keys[k].byte);
    EXPECT_LE(std::abs(code.replay.keys[k].us - read.replay.keys[k].us), kCodeStepUs / 2) << k;
  }
  // Written again, it is format 2 and reads back the same play.
  EXPECT_EQ(write_replay(read.replay).rfind("torikago replay 2\n", 0), 0u);
  EXPECT_EQ(read_replay(write_replay(read.replay)).replay, read.replay);
}

// The code's times are the nearest steps, and the error never builds up along the keys.
TEST(ReplayCode, KeysExactTimesToTheStep) {
  std::mt19937 rng(11);
  for (int i = 0; i < 300; ++i) {
    const Replay r = random_replay(rng);
    const std::string code = encode_replay_code(r);
    ASSERT_TRUE(looks_like_replay_code(code));
    const ReadReplay back = decode_replay_code(code);
    ASSERT_EQ(back.error, "") << code;
    Replay want = r;
    ASSERT_EQ(back.replay.keys.size(), r.keys.size());
    for (std::size_t k = 0; k < r.keys.size(); ++k) {
      EXPECT_EQ(back.replay.keys[k].byte, r.keys[k].byte);
      EXPECT_LE(std::abs(back.replay.keys[k].us - r.keys[k].us), kCodeStepUs / 2) << k;
    }
    EXPECT_LE(std::abs(back.replay.chosen_after_us - r.chosen_after_us), kCodeStepUs / 2);
    want.chosen_after_us = back.replay.chosen_after_us;
    want.keys = back.replay.keys;
    want.solved = false;  // the result is the play's to say, not the code's
    want.moves = 0;
    EXPECT_EQ(back.replay, want) << code;
  }
}

TEST(ReplayCode, ADamagedCutOrLaterCodeIsTold) {
  std::mt19937 rng(5);
  Replay r = random_replay(rng);
  r.keys.resize(std::min<std::size_t>(r.keys.size(), 20));
  const std::string code = encode_replay_code(r);
  // Every one-character change is caught, or decodes to a whole replay (the sum cannot
  // see every change); none crashes or reads past the end.
  int caught = 0, changes = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    for (const char c : std::string("AZaz09-_")) {
      if (code[i] == c) continue;
      std::string bad = code;
      bad[i] = c;
      ++changes;
      if (!decode_replay_code(bad).error.empty()) ++caught;
    }
  }
  EXPECT_GT(caught, changes * 9 / 10) << caught << " of " << changes;
  for (std::size_t cut = 1; cut < code.size(); ++cut) {
    EXPECT_NE(decode_replay_code(code.substr(0, cut)).error, "") << cut;
  }
  EXPECT_EQ(decode_replay_code("").error, "not a replay code");
  EXPECT_EQ(decode_replay_code("a b").error, "not a replay code");
  // The same replay under version 3, its sum made right: a later format, not damage.
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(stages::from_base64url(code, bytes));
  bytes[0] = 3;
  bytes.pop_back();  // the old sum
  bytes.pop_back();
  const std::uint16_t sum = stages::fletcher16(bytes, bytes.size());
  bytes.push_back(static_cast<std::uint8_t>(sum >> 8));
  bytes.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  EXPECT_EQ(decode_replay_code(stages::base64url(bytes)).error,
            "a replay code of a later format (3); this torikago reads format 2");
}

}  // namespace
}  // namespace torikago::replay
