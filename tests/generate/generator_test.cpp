// The generator: what it keeps passes every check and has the fewest moves the search
// finds; its output depends on the request alone (threads, blocks, shards); no two kept
// stages are one puzzle; the stage of the day is pinned for a few dates.

#include "generate/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "generate/band.h"
#include "generate/candidate.h"
#include "generate/daily.h"
#include "generate/fewest_moves.h"
#include "generate/layout.h"
#include "generate/mirrored_candidate.h"
#include "generate/player.h"
#include "generate/random_stream.h"
#include "generate/rating.h"
#include "generate/tidy.h"
#include "solver/compact_stage.h"
#include "solver/solve.h"
#include "stages/pack_catalogue.h"
#include "stages/pack_text.h"
#include "stages/share_code.h"

namespace torikago::generate {
namespace {

Request request(const char* band, std::uint64_t seed, int count, int threads = 1) {
  Request q;
  q.seed = seed;
  q.band = *parse_band(band);
  q.count = count;
  q.threads = threads;
  return q;
}

TEST(Band, NamesAndRangesAndWhatIsRefused) {
  const struct {
    const char* text;
    bool ok;
    int least, most, dead;
  } cases[] = {
      {"easy", true, 6, 14, 0},      {"medium", true, 15, 24, 0}, {"hard", true, 25, 40, 300},
      {"expert", true, 41, 60, 300}, {"20-30", true, 20, 30, 0},  {"20-30/45", true, 20, 30, 450},
      {"30-20", false, 0, 0, 0},     {"0-10", false, 0, 0, 0},    {"10-61", false, 0, 0, 0},
      {"10-20/101", false, 0, 0, 0}, {"", false, 0, 0, 0},        {"Hard", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Band> b = parse_band(c.text);
    ASSERT_EQ(b.has_value(), c.ok);
    if (!b) continue;
    EXPECT_EQ(b->least_moves, c.least);
    EXPECT_EQ(b->most_moves, c.most);
    EXPECT_EQ(b->least_dead, c.dead);
  }
}

// Every kept stage passes the pack reader, sits in its band, and the search (not the table
// the generator rates by) finds the same fewest moves; the pack is no copy of itself or of
// a built-in stage, even in a mirror.
TEST(Generate, KeptStagesAreValidInTheirBandAndRatedAsTheSearchFinds) {
  for (const char* band : {"easy", "hard"}) {
    SCOPED_TRACE(band);
    const Request q = request(band, 11, 4, 2);
    const Generated g = generate(q);
    ASSERT_EQ(g.kept.size(), 4u);
    const std::string text = pack_text(g.kept, "; a heading\n");
    const stages::ReadPack read = stages::read_pack_text(text);
    ASSERT_TRUE(read.ok()) << stages::describe("generated", read.problems.front());
    board::Catalogue c;
    stages::fill_catalogue(read.pack, c);
    solver::Solver search(1);
    std::set<std::string> keys;
    for (const stages::Stage& s : stages::pack_of_catalogue(board::builtin_catalogue()).stages) {
      keys.insert(canonical_key(s));
    }
    for (std::size_t i = 0; i < g.kept.size(); ++i) {
      const Rating& r = g.kept[i].rating;
      const solver::Solution solved = search.solve(c, static_cast<int>(i));
      ASSERT_TRUE(solved.solved);
      EXPECT_EQ(solved.fewest, r.fewest);
      EXPECT_EQ(read.pack.stages[i].target, r.fewest);
      EXPECT_GE(r.fewest, q.band.least_moves);
      EXPECT_LE(r.fewest, q.band.most_moves);
      EXPECT_GE(r.dead_per_mille, q.band.least_dead);
      EXPECT_GE(r.first_moves, 1);
      EXPECT_GE(r.captures, 1);
      EXPECT_TRUE(keys.insert(canonical_key(read.pack.stages[i])).second) << i;
    }
  }
}

TEST(Generate, TheSameRequestGivesTheSameBytesOnAnyNumberOfThreads) {
  const std::string one = pack_text(generate(request("medium", 5, 4, 1)).kept, "");
  for (const int threads : {3, 8}) {
    EXPECT_EQ(pack_text(generate(request("medium", 5, 4, threads)).kept, ""), one) << threads;
  }
  EXPECT_NE(pack_text(generate(request("medium", 6, 4, 2)).kept, ""), one);
}

// Every built-in stage turned or mirrored any of the eight ways is the same puzzle: the
// same fewest moves, and one key. A stage one cell apart is another.
TEST(Generate, AStageTurnedOrMirroredIsOnePuzzle) {
  const stages::Pack builtin = stages::pack_of_catalogue(board::builtin_catalogue());
  const int fewest[] = {16, 20, 19, 25, 28, 41, 24, 52, 39, 42};
  for (std::size_t n = 0; n < builtin.stages.size(); ++n) {
    const stages::Stage& s = builtin.stages[n];
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE(testing::Message() << "stage " << n << ", image " << k);
      stages::Stage image = s;
      image.rows = image_of(s.rows, k);
      EXPECT_EQ(canonical_key(image), canonical_key(s));
      if (n == 3 || n == 7) continue;  // their tables are large; the others show the rule
      const std::optional<Rating> r = rate(image, 2'000'000);
      ASSERT_TRUE(r);
      EXPECT_EQ(r->fewest, fewest[n]);
    }
  }
  stages::Stage other = builtin.stages[1];
  std::swap(other.rows[1][1], other.rows[1][2]);
  EXPECT_NE(canonical_key(other), canonical_key(builtin.stages[1]));
}

// The climb's walk finds the fewest moves the search finds, and none for a stage with no
// solve or one that meets more positions than it may before its first solve.
TEST(FewestMoves, TheWalkFindsTheSearchsFewestMovesWithinItsBound) {
  const stages::Pack builtin = stages::pack_of_catalogue(board::builtin_catalogue());
  const int fewest[] = {16, 20, 19, 25, 28, 41, 24, 52, 39, 42};
  for (const std::size_t n : {0u, 1u, 2u, 4u, 5u, 6u, 8u, 9u}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(fewest_moves(builtin.stages[n], 10'000'000), fewest[n]);
    EXPECT_EQ(fewest_moves(builtin.stages[n], 10), 0);
  }
  stages::Stage unsolvable;
  unsolvable.rows = {"######", "#+#*+#", "######"};
  EXPECT_EQ(fewest_moves(unsolvable, 10'000'000), 0);
}

// The walk as plainly as it can be written: every tilt of every position, layer by layer,
// a std::set for the positions met.
int plain_fewest_moves(const stages::Stage& s, std::size_t most_positions) {
  solver::CompactStage c;
  solver::make_compact_stage(c, catalogue_of(s), 0);
  const auto key = [](const solver::Position& p) {
    return std::tuple(p.persons, p.birds, p.caught);
  };
  std::set<std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>> seen{key(c.start)};
  std::vector<solver::Position> layer{c.start};
  for (int depth = 1; depth <= board::kMoveLimit && !layer.empty(); ++depth) {
    std::vector<solver::Position> next;
    for (const solver::Position& p : layer) {
      for (int d = 1; d <= 4; ++d) {
        const solver::Position q = solver::tilt(c, p, d);
        if (q.birds == 0) return depth;
        if (seen.insert(key(q)).second) {
          if (seen.size() > most_positions) return 0;
          next.push_back(q);
        }
      }
    }
    layer = std::move(next);
  }
  return 0;
}

// The climb's walk leaves out tilts that can only meet positions met already: on random
// and mutated stages, mirrored or not, it gives what the plain walk gives, and gives up at
// the same count, where the order of the last layer decides between a solve and the bound.
// The solve it hands back (a climb plays it on later steps) solves in that many moves.
TEST(FewestMoves, TheShortWalkAgreesWithThePlainWalkAtEveryBound) {
  int solved = 0, bounded = 0;
  for (std::uint64_t i = 0; i < 60; ++i) {
    RandomStream r(2027, i);
    const Mirror m = i % 3 == 0 ? Mirror::kNone : i % 3 == 1 ? Mirror::kLeftRight : Mirror::kUpDown;
    stages::Stage s = m == Mirror::kNone ? random_stage(r) : random_mirrored_stage(r, m);
    for (int step = 0; step < 6; ++step) {
      SCOPED_TRACE(testing::Message() << "candidate " << i << ", step " << step);
      int widest = 0;
      for (const std::size_t bound : {3000u, 400u, 40u}) {
        const int plain = plain_fewest_moves(s, bound);
        ASSERT_EQ(fewest_moves(s, bound), plain) << "bound " << bound;
        // The solve it gives is one of that length, and a play short of it solves nothing.
        Walker w;
        w.load(s);
        Tilts solve;
        ASSERT_EQ(w.fewest_moves(bound, &solve), plain);
        if (plain > 0) {
          ASSERT_EQ(static_cast<int>(solve.size()), plain);
          EXPECT_EQ(w.solved_by(solve), plain);
          solve.pop_back();
          EXPECT_EQ(w.solved_by(solve), 0);
        }
        if (bound == 3000u) widest = plain;
        solved += plain > 0;
        bounded += plain == 0 && widest > 0;
      }
      s = m == Mirror::kNone ? mutated(s, r) : mutated_mirrored(s, r, m);
    }
  }
  EXPECT_GE(solved, 100);  // both outcomes are met often enough to tell
  EXPECT_GE(bounded, 50);
}

// The layout score: each thing the built-in stages do scores above its opposite on boards
// alike in everything else.
TEST(Layout, EachMarkOfADesignedBoardScoresAboveItsOpposite) {
  const struct {
    const char* what;
    std::vector<std::string> better, worse;
  } cases[] = {
      {"a mirror",
       {"#######", "#+   +#", "## # ##", "#* * *#", "#######"},
       {"#######", "#+   +#", "##  # #", "#* * *#", "#######"}},
      {"walls in a run, not apart",
       {"#######", "#+ * +#", "# ### #", "#     #", "# * * #", "#######"},
       {"#######", "#+ * +#", "# # # #", "#     #", "#*#* *#", "#######"}},
      {"no piece in a corner",
       {"#######", "# +  +#", "# # # #", "# * * #", "#######"},
       {"#######", "#+   +#", "# # # #", "#*   *#", "#######"}},
      {"a compact room, not a corridor",
       {"######", "#+ *+#", "#    #", "# ** #", "######"},
       {"##########", "#+ *+** ##", "######## #", "#        #", "##########"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stages::Stage better, worse;
    better.rows = c.better;
    worse.rows = c.worse;
    ASSERT_TRUE(passes_checks(better));
    ASSERT_TRUE(passes_checks(worse));
    EXPECT_GT(layout_score(better), layout_score(worse));
  }
  const stages::Pack builtin = stages::pack_of_catalogue(board::builtin_catalogue());
  for (const std::size_t n : {0u, 3u, 5u, 6u, 7u, 8u})
    EXPECT_TRUE(mirror_symmetric(builtin.stages[n])) << n;
}

// At least half of every ready pack reads the same in a mirror, every stage of it is tidy,
// each pack climbs (the simulated player solves each stage no more often than the one
// before), and each is varied: no more than three stages of one size or four of one number
// of birds, and catches across a row, down a column and of several birds at once.
TEST(ReadyPacks, AtLeastHalfOfEachIsMirrorSymmetricAndEachClimbs) {
  int packs = 0;
  for (const auto& e : std::filesystem::directory_iterator(
           std::filesystem::path(std::getenv("TORIKAGO_SOURCE")) / "data" / "stages")) {
    SCOPED_TRACE(e.path().filename().string());
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const stages::ReadPack read = stages::read_pack_text(text);
    ASSERT_TRUE(read.ok());
    int symmetric = 0, last = 1000;
    bool row = false, column = false, several = false;
    std::map<std::pair<int, int>, int> sizes;
    std::map<long, int> flocks;
    for (const stages::Stage& st : read.pack.stages) {
      symmetric += mirror_symmetric(st);
      const std::optional<Rating> rating = rate(st, 1'000'000);
      ASSERT_TRUE(rating);
      row = row || rating->caught_in_a_row;
      column = column || rating->caught_in_a_column;
      several = several || rating->most_caught_at_once > 1;
      EXPECT_LE(++sizes[std::pair(st.width(), st.height())], 3);
      long birds = 0;
      for (const std::string& r : st.rows) birds += std::count(r.begin(), r.end(), '*');
      EXPECT_LE(++flocks[birds], 4);
      const int success = simulate_player(st).success_per_mille;
      EXPECT_LE(success, last);
      last = success;
      const Reach r = reach_of(st, 1'000'000);
      EXPECT_EQ(std::popcount(r.cells_used), r.open_cells);
    }
    EXPECT_GE(2 * symmetric, static_cast<int>(read.pack.stages.size()));
    EXPECT_TRUE(row && column && several) << row << column << several;
    ++packs;
  }
  EXPECT_EQ(packs, 13);
}

// The simulated player solves a stage of one tilt every time, never one with no solve, the
// short built-in stage 0 more often than the long stage 7, and the same way every time.
TEST(Player, SolvesEasyStagesMoreOftenThanHardOnesAndAlwaysTheSameWay) {
  stages::Stage one_tilt, none;
  one_tilt.rows = {"#######", "#+*  +#", "#######"};
  none.rows = {"######", "#+#*+#", "######"};
  EXPECT_EQ(simulate_player(one_tilt).success_per_mille, 1000);
  EXPECT_EQ(simulate_player(none).success_per_mille, 0);
  EXPECT_EQ(simulate_player(none).mean_tilts, 0);
  const stages::Pack builtin = stages::pack_of_catalogue(board::builtin_catalogue());
  const PlayerRating short_one = simulate_player(builtin.stages[0]);
  const PlayerRating long_one = simulate_player(builtin.stages[7]);
  EXPECT_GT(short_one.success_per_mille, long_one.success_per_mille);
  EXPECT_GE(short_one.mean_tilts, 16);  // never fewer tilts than the fewest moves
  const PlayerRating again = simulate_player(builtin.stages[0]);
  EXPECT_EQ(again.success_per_mille, short_one.success_per_mille);
  EXPECT_EQ(again.mean_tilts, short_one.mean_tilts);
}

// The player's figures are written in every generated pack: on the built-in stages it
// solves, each in its eight images (its choices among equal tilts follow the tilts' order,
// which an image changes), they stay what they were when the ready packs were made.
TEST(Player, ItsFiguresForTheBuiltInStagesStayAsTheyWere) {
  const stages::Pack builtin = stages::pack_of_catalogue(board::builtin_catalogue());
  const struct {
    std::size_t stage;
    const char* figures;  // success per mille / mean tilts, images 0 to 7
  } cases[] = {
      {0, "916/548 916/1025 916/548 916/1025 916/984 916/984 1000/1080 1000/1080 "},
      {1, "83/386 125/1097 83/440 83/2076 291/2753 41/4584 83/552 83/2004 "},
      {2, "208/3593 125/2085 83/2254 41/3614 125/3066 83/1172 83/1272 125/1845 "},
      {4, "83/3421 41/3832 125/4730 41/4412 0/0 41/3613 83/3629 41/4503 "},
      {6, "0/0 0/0 41/1340 41/1340 0/0 83/2395 0/0 83/2395 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    std::string figures;
    for (int k = 0; k < 8; ++k) {
      stages::Stage image = builtin.stages[c.stage];
      image.rows = image_of(image.rows, k);
      const PlayerRating p = simulate_player(image);
      figures += std::to_string(p.success_per_mille) + "/" + std::to_string(p.mean_tilts) + " ";
    }
    EXPECT_EQ(figures, c.figures);
  }
}

// A merge leaves out a built-in stage turned a quarter, a stage that repeats an earlier
// one transposed, and an unsolvable one, each with its reason.
TEST(Catalogue, AMergeLeavesOutTurnedRepeatsAndUnsolvableStagesAndSaysWhy) {
  const stages::Pack builtin = stages::pack_of_catalogue(board::builtin_catalogue());
  const Generated g = generate(request("easy", 21, 2));
  ASSERT_EQ(g.kept.size(), 2u);
  stages::Stage turned0 = builtin.stages[0], transposed = g.kept[0].stage;
  turned0.rows = image_of(image_of(turned0.rows, 4), 1);  // a quarter turn
  transposed.rows = image_of(transposed.rows, 4);
  stages::Stage unsolvable;
  unsolvable.rows = {"######", "#+#*+#", "######"};
  const Merged m =
      merge_stages({g.kept[0].stage, turned0, g.kept[1].stage, transposed, unsolvable}, 2);
  ASSERT_EQ(m.kept.size(), 2u);
  ASSERT_EQ(m.dropped.size(), 3u);
  EXPECT_EQ(m.dropped[0].index, 1u);
  EXPECT_EQ(m.dropped[0].builtin, 0);
  EXPECT_EQ(m.dropped[1].index, 3u);
  EXPECT_TRUE(m.dropped[1].repeats_earlier);
  EXPECT_EQ(m.dropped[1].earlier, 0u);
  EXPECT_EQ(m.dropped[2].index, 4u);
  EXPECT_EQ(m.dropped[2].why, "no solve within 60 moves");
}

// Tidying walls every cell no play reaches and cuts the outer rows and columns left all
// wall; the puzzle stays the same: its fewest moves, its first moves, its captures, and
// the count of every position a play reaches. Shown on untidied random candidates, many
// of which have such cells, and on a built-in stage, which has none.
TEST(Tidy, WallsTheCellsNoPlayReachesAndTheSamePuzzleRemains) {
  int changed = 0, rated = 0;
  for (std::uint64_t i = 0; i < 300 && rated < 25; ++i) {
    RandomStream r(77, i);
    const stages::Stage s = random_stage(r);
    const std::optional<Rating> before = rate(s, 150000);
    if (!before) continue;
    ++rated;
    SCOPED_TRACE(testing::Message() << "candidate " << i);
    const stages::Stage t = tidied(s, 1'000'000);
    std::vector<stages::Problem> problems;
    stages::check_stage(t, 0, problems);
    ASSERT_TRUE(problems.empty()) << stages::describe("tidied", problems.front());
    const std::optional<Rating> after = rate(t, 150000);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->fewest, before->fewest);
    EXPECT_EQ(after->first_moves, before->first_moves);
    EXPECT_EQ(after->captures, before->captures);
    const Reach was = reach_of(s, 1'000'000), is = reach_of(t, 1'000'000);
    ASSERT_TRUE(was.complete && is.complete);
    EXPECT_EQ(is.positions, was.positions);
    EXPECT_EQ(is.cells_used, (std::uint64_t{1} << is.open_cells) - 1) << "a cell left unused";
    EXPECT_EQ(tidied(t, 1'000'000).rows, t.rows);
    if (t.rows != s.rows) ++changed;
  }
  EXPECT_GE(rated, 20);
  EXPECT_GE(changed, rated / 4);
  const stages::Stage stage0 = stages::pack_of_catalogue(board::builtin_catalogue()).stages[0];
  EXPECT_EQ(tidied(stage0, 1'000'000).rows, stage0.rows);
  stages::Stage pocket = stage0;  // a cell walled in on the right: no piece gets there
  pocket.rows = {"#########", "#*   +# #", "# ##*####", "# ##*####", "#*   +###", "#########"};
  const stages::Stage cut = tidied(pocket, 1'000'000);
  EXPECT_EQ(cut.rows, stage0.rows);
}

TEST(Generate, AnyBoundIsACountOfCandidatesAndFewerStagesAreSaid) {
  Request q = request("expert", 3, 10);
  q.most_candidates = 5;
  const Generated g = generate(q);
  EXPECT_EQ(g.candidates, 5u);
  EXPECT_LT(g.kept.size(), 10u);
}

// The catalogue of a seed range is the merge of its pieces' catalogues in order.
TEST(Catalogue, ARangeIsTheMergeOfItsShards) {
  const Request each = request("medium", 0, 1);
  const std::vector<Kept> whole = generate_seeds(each, 100, 117, 3);
  ASSERT_GE(whole.size(), 12u);
  std::vector<stages::Stage> pieces;
  for (const auto& [a, b] : {std::pair{100, 105}, {106, 111}, {112, 117}}) {
    const std::string text = pack_text(generate_seeds(each, a, b, 1), "");
    const stages::ReadPack read = stages::read_catalogue_text(text);
    ASSERT_TRUE(read.ok());
    pieces.insert(pieces.end(), read.pack.stages.begin(), read.pack.stages.end());
  }
  EXPECT_EQ(pack_text(merge_stages(pieces, 2).kept, ""), pack_text(whole, ""));
}

TEST(Daily, DatesAreRealCalendarDays) {
  EXPECT_TRUE(parse_date("2024-02-29"));
  for (const char* bad : {"2023-02-29", "2026-13-01", "2026-1-01", "2026-01-01x", "26-01-01",
                          "1999-12-31", "2026/01/01", "+026-01-01"}) {
    EXPECT_FALSE(parse_date(bad)) << bad;
  }
  EXPECT_EQ(date_text(*parse_date("2026-03-04")), "2026-03-04");
  EXPECT_EQ(daily_records_name(*parse_date("2026-03-04")), "stages/daily-2026-03-04.DTA");
}

// Every device makes these stages for these dates: a change here changes every player's
// stage of the day, and must be deliberate.
TEST(Daily, TheStageOfTheDayIsPinnedForItsDates) {
  const struct {
    const char* date;
    const char* code;
    int target;
  } days[] = {
      {"2026-12-21", "AQEFChFRdUVRZ4GWaA", 17},
      {"2027-01-01", "AQEKBg8lUEFUFRBBb0oC", 15},
      {"2027-01-10", "AQELCA90UFBVRHVBFVGFVZVdUDIO", 15},  // the last day before the weekdays
      {"2030-06-15", "AQEFBxvVzhy0lp4", 27},               // a Saturday
  };
  for (const auto& d : days) {
    SCOPED_TRACE(d.date);
    const stages::Pack pack = daily_pack(*parse_date(d.date));
    ASSERT_EQ(pack.stages.size(), 1u);
    EXPECT_EQ(stages::encode_share_code(pack), d.code);
    EXPECT_EQ(pack.stages[0].target, d.target);
    EXPECT_EQ(pack.stages[0].name, std::string("Stage of the day ") + d.date);
  }
}

// From its first Monday on, the stage of the day follows the weekday: each day's fewest
// moves in its band, every band above Monday's; no date before it has a weekday band.
TEST(Daily, FromItsStartTheStageOfTheDayClimbsWithTheWeek) {
  EXPECT_FALSE(weekday_band(*parse_date("2027-01-10")));
  EXPECT_FALSE(weekday_band(*parse_date("2026-06-14")));
  const char* week[] = {"2027-01-11", "2027-01-12", "2027-01-13", "2027-01-14",
                        "2027-01-15", "2027-01-16", "2027-01-17", "2027-03-08"};
  const int monday = parse_band(*weekday_band(*parse_date(week[0])))->least_moves;
  for (std::size_t i = 0; i < std::size(week); ++i) {
    SCOPED_TRACE(week[i]);
    const std::optional<std::string> name = weekday_band(*parse_date(week[i]));
    ASSERT_TRUE(name);
    const Band band = *parse_band(*name);
    EXPECT_EQ(*name, *weekday_band(*parse_date(week[i % 7])));  // a week later, the same band
    if (i % 7 != 0) {
      EXPECT_GT(band.least_moves, monday);
    }
    const stages::Pack pack = daily_pack(*parse_date(week[i]));
    ASSERT_EQ(pack.stages.size(), 1u);
    EXPECT_GE(pack.stages[0].target, band.least_moves);
    EXPECT_LE(pack.stages[0].target, band.most_moves);
  }
}

}  // namespace
}  // namespace torikago::generate
