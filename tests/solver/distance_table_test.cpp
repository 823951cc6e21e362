// The distance table against the search it stands in for: the same answer, first move
// included, from positions random plays reach.

#include "solver/distance_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/rules.h"
#include "solver/engine_play.h"
#include "solver/hint_service.h"
#include "solver/stage_hints.h"

namespace torikago::solver {
namespace {

using testing::EnginePlay;

const board::Catalogue& stages() {
  return board::builtin_catalogue();
}

// A random play of up to `moves` moves that does not solve the stage (it stops short of a
// solving move), as the play loop would take it.
EnginePlay random_play(int stage, std::mt19937& random, int moves) {
  EnginePlay play(stages());
  play.start(stage);
  for (int tries = 0; play.b.st <= moves && tries < 4 * moves; ++tries) {
    const int d = static_cast<int>(random() % 4) + 1;
    if (play.skipped(d)) continue;
    EnginePlay trial = play;
    if (trial.move(d) == 0) play.b = trial.b;
  }
  return play;
}

struct Sample {
  int stage;
  unsigned seed;
  int plays;  // stage 7's searches take most of a second each: fewer there
  // The table's bytes as the page's helpers are handed them, which a faster build must
  // keep: their size and FNV-1a digest.
  std::size_t bytes;
  std::uint64_t digest;
};

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 14695981039346656037u;
  for (const std::uint8_t b : bytes) h = (h ^ b) * 1099511628211u;
  return h;
}

class TableAgrees : public ::testing::TestWithParam<Sample> {};

// Plays of every length up to the move limit: near it most positions are dead ends, and
// the table must count the moves left as the search does.
TEST_P(TableAgrees, WithTheSearchFromRandomPositions) {
  const Sample sample = GetParam();
  CompactStage s;
  make_compact_stage(s, stages(), sample.stage);
  const DistanceTable table(s);
  ASSERT_TRUE(table.complete());
  // At most ten bytes a position: no empty slots, and the keys share their high bits.
  EXPECT_LE(table.bytes(), 10 * table.positions());
  const std::vector<std::uint8_t> bytes = table.to_bytes();
  EXPECT_EQ(bytes.size(), sample.bytes);
  EXPECT_EQ(fnv1a(bytes), sample.digest);
  std::mt19937 random(sample.seed);
  for (int n = 0; n < sample.plays; ++n) {
    const EnginePlay play = random_play(sample.stage, random, 1 + static_cast<int>(random() % 59));
    const Position p = position_of(s, play.b);
    const int left = moves_left(play.b);
    SCOPED_TRACE("play " + std::to_string(n) + ", " + std::to_string(left) + " moves left");
    NextMove looked;
    ASSERT_TRUE(table.next_move(p, left, looked)) << "a reachable position missing";
    EXPECT_EQ(looked, next_move(s, p, left));
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, TableAgrees,
                         ::testing::Values(Sample{0, 11, 30, 95258, 0x923f2f8f26428dceu},
                                           Sample{1, 12, 30, 1552008, 0x6287f89fe57481b9u},
                                           Sample{2, 13, 30, 1256038, 0xa3ca059d4a7460d9u},
                                           Sample{4, 14, 30, 34508, 0xd2fe46e8b836c5fau},
                                           Sample{5, 15, 30, 86988, 0x00fd19099570c6d6u},
                                           Sample{6, 16, 30, 116538, 0x4a3bf03b68314f18u},
                                           Sample{7, 17, 4, 54434328, 0xf11cc02464cfa0c6u},
                                           Sample{8, 18, 30, 86388, 0x1c2364c27febe770u},
                                           Sample{9, 19, 30, 693588, 0xdb2cf006145936a3u}),
                         [](const auto& named) {
                           return "stage" + std::to_string(named.param.stage);
                         });

// A position asked with more moves left than any play reaching it can have: a solve may
// then run outside the table, so only a search can tell; StageHints asks one.
TEST(DistanceTable, LeavesMoreMovesThanAPlayHasToTheSearch) {
  CompactStage s;
  make_compact_stage(s, stages(), 0);
  const DistanceTable table(s);
  EnginePlay play(stages());
  play.start(0);
  ASSERT_EQ(play.move(1), 0);
  const Position p = position_of(s, play.b);
  NextMove out;
  EXPECT_TRUE(table.next_move(p, moves_left(play.b), out));
  EXPECT_FALSE(table.next_move(p, board::kMoveLimit, out));
  EXPECT_EQ(StageHints(stages(), 0).next_move(p, board::kMoveLimit),
            next_move(s, p, board::kMoveLimit));
}

// Past its bound the table keeps nothing and answers nothing.
TEST(DistanceTable, GivesUpPastItsBound) {
  CompactStage s;
  make_compact_stage(s, stages(), 1);
  const DistanceTable table(s, 100);
  EXPECT_FALSE(table.complete());
  EXPECT_EQ(table.positions(), 0u);
  EXPECT_EQ(table.fewest(s.start), DistanceTable::kUnknown);
  NextMove out;
  EXPECT_FALSE(table.next_move(s.start, board::kMoveLimit, out));
}

// A build that is told to stop keeps nothing, and the hints then search; a flag that
// stays false changes nothing (stage 1's table is whole, as without one). Stopping a
// build of stage 7 from another thread ends the wait for it in milliseconds: the note's
// farm-bench figures measure that.
TEST(DistanceTable, AStoppedBuildKeepsNothing) {
  CompactStage s;
  make_compact_stage(s, stages(), 7);
  const std::atomic<bool> stop{true};
  const DistanceTable stopped(s, SIZE_MAX, &stop);
  EXPECT_FALSE(stopped.complete());
  EXPECT_EQ(stopped.fewest(s.start), DistanceTable::kUnknown);
  EXPECT_FALSE(StageHints(stages(), 7, 1, StageHints::Table::kIfSlow, &stop).tabled());
  CompactStage small;
  make_compact_stage(small, stages(), 1);
  const std::atomic<bool> go_on{false};
  EXPECT_EQ(DistanceTable(small, SIZE_MAX, &go_on).positions(), DistanceTable(small).positions());
  EXPECT_TRUE(DistanceTable(small, SIZE_MAX, &go_on).complete());
}

// A table handed on as its bytes (from the page's builder to its answerer) is the table
// built: the hint service started from them answers as the search does, and bytes that
// are no table (cut short, too long, a count past their size) give none, so the hints
// search instead.
TEST(DistanceTable, HandedOnAsBytesAnswersAsBuilt) {
  CompactStage s;
  make_compact_stage(s, stages(), 1);
  const std::vector<std::uint8_t> bytes = DistanceTable(s).to_bytes();
  const DistanceTable read(s, bytes);
  ASSERT_TRUE(read.complete());
  EXPECT_EQ(read.to_bytes(), bytes);
  HintService hints;
  hints.start_with_table(stages(), 1, bytes);
  EXPECT_TRUE(hints.tabled());
  std::mt19937 random(21);
  for (int n = 0; n < 30; ++n) {
    const EnginePlay play = random_play(1, random, 1 + static_cast<int>(random() % 59));
    SCOPED_TRACE("play " + std::to_string(n));
    hints.forget();
    EXPECT_EQ(hints.ask(play.b), next_move(s, position_of(s, play.b), moves_left(play.b)));
  }
  std::vector<std::uint8_t> past = bytes;
  past[7] = 0x40;  // the count's top byte: far more positions than the bytes hold
  for (const std::vector<std::uint8_t>& bad :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1),
        std::vector<std::uint8_t>(bytes.size() + 1, 0), past}) {
    EXPECT_FALSE(DistanceTable(s, bad).complete()) << bad.size();
    HintService searching;
    searching.start_with_table(stages(), 1, bad);
    EXPECT_FALSE(searching.tabled());
    EnginePlay play(stages());
    play.start(1);
    EXPECT_EQ(searching.ask(play.b), next_move(s, s.start, board::kMoveLimit));
  }
}

double resident_mb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return -1;
}

// The table's build runs on a worker thread and the searches before it on the caller's:
// whichever thread let go of their memory, leaving the stage gives it back to the system,
// where the allocator would otherwise keep tens of megabytes for a game without hints.
TEST(HintService, LeavingATabledStageGivesItsMemoryBack) {
  EnginePlay play(stages());
  play.start(7);
  HintService hints;
  const double before = resident_mb();
  ASSERT_GT(before, 0);
  hints.start(stages(), 7, HintService::Builder::kThread, {}, 2);
  hints.ask(play.b);  // a search while the table is built
  hints.finish_building();
  ASSERT_TRUE(hints.tabled());
  hints.forget();
  hints.ask(play.b);  // along the solve found: the searches' tables are let go all the same
  const double playing = resident_mb() - before;
  EXPECT_GT(playing, 20) << "the table itself is resident while playing";
  EXPECT_LT(playing, 40) << "beside its 27 MB, little else";
  hints.leave();
  EXPECT_LT(resident_mb() - before, 16);
}

// Only the stage whose searches are slow gets a table.
TEST(StageHints, TablesTheSlowStageOnly) {
  EXPECT_TRUE(StageHints(stages(), 7).tabled());
  EXPECT_FALSE(StageHints(stages(), 0).tabled());
  EXPECT_FALSE(StageHints(stages(), 7, 1, StageHints::Table::kNone).tabled());
}

}  // namespace
}  // namespace torikago::solver
