// The words a screen reader is given: the board row by row, where the pieces came to rest
// after each change of the position, and the menu's table in numbers.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "game/sim_run.h"

namespace torikago::game::testing {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The cells of an English board's words: cells[row][column], from 0.
std::vector<std::vector<std::string>> cells_of(const std::string& board) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines_of(board)) {
    const std::string prefix = "Row " + std::to_string(rows.size() + 1) + ": ";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    std::vector<std::string> cells;
    std::istringstream in(line.substr(prefix.size()));
    for (std::string cell; std::getline(in, cell, ',');) {
      cells.push_back(cell.substr(cell.find_first_not_of(' ')));
    }
    rows.push_back(cells);
  }
  return rows;
}

// The boards the run showed, the menu's none left out.
std::vector<std::string> shown_boards(const SimRun& run) {
  std::vector<std::string> out;
  for (const std::string& b : run.host->boards) {
    if (!b.empty()) out.push_back(b);
  }
  return out;
}

Options english() {
  Options o;
  o.lang = draw::Lang::en;
  return o;
}

TEST(ReaderWords, TheBoardRowByRowIsTheStagesMap) {
  SimRun run;
  run.run("0", {}, english());
  ASSERT_FALSE(shown_boards(run).empty());
  const board::Catalogue& c = board::builtin_catalogue();
  const auto cells = cells_of(shown_boards(run).front());
  ASSERT_EQ(static_cast<int>(cells.size()), c.tate[0]);
  for (int y = 0; y < c.tate[0]; ++y) {
    ASSERT_EQ(static_cast<int>(cells[y].size()), c.yoko[0]) << "row " << y + 1;
    for (int x = 0; x < c.yoko[0]; ++x) {
      const char map = c.data[0][y][x];
      const char* want = map == '#'   ? "wall"
                         : map == '+' ? "person"
                         : map == '*' ? "bird"
                                      : "empty";
      EXPECT_EQ(cells[y][x], want) << "row " << y + 1 << ", column " << x + 1;
    }
  }
  // In Japanese, the same board in the game's own words.
  SimRun ja;
  ja.run("0");
  ASSERT_FALSE(shown_boards(ja).empty());
  EXPECT_EQ(lines_of(shown_boards(ja).front()).front().rfind("1行目：壁、壁", 0), 0u)
      << shown_boards(ja).front();
}

// After each change of the position the pieces that moved are named where they came to
// rest, as the board's words then show them, and every piece that moved is named; the
// birds caught are counted. Played through the whole 16-move solve with a B and an R.
TEST(ReaderWords, EachMoveSaysWhereEveryMovedPieceCameToRestAndWhatWasCaught) {
  SimRun run;
  run.run(stage0_play(std::string("4b") + kStage0In16), {}, english());
  const auto boards = shown_boards(run);
  ASSERT_GE(boards.size(), 19u);  // the start, 18 moves (B among them)
  const std::regex rest(R"(^(person|bird|caught bird): row (\d+), column (\d+)$)");
  const std::regex caught(R"(^Caught (\d+)$)");
  int caught_total = 0;
  std::size_t said = 0;  // the rest words are said after each board but the first
  for (std::size_t i = 1; i < boards.size(); ++i) {
    const auto before = cells_of(boards[i - 1]);
    const auto after = cells_of(boards[i]);
    // The cells that now hold a piece they did not hold before.
    std::vector<std::pair<int, int>> arrived;
    for (std::size_t y = 0; y < after.size(); ++y) {
      for (std::size_t x = 0; x < after[y].size(); ++x) {
        if (after[y][x] != "empty" && after[y][x] != "wall" && after[y][x] != before[y][x] &&
            !(after[y][x] == "caught bird" && before[y][x] == "bird")) {
          arrived.emplace_back(y, x);
        }
      }
    }
    // The birds tally is said each time too; the rest words come before it.
    while (said < run.host->spoken_words.size() &&
           run.host->spoken_words[said].rfind("Birds caught", 0) == 0) {
      ++said;
    }
    ASSERT_LT(said, run.host->spoken_words.size());
    int named = 0;
    for (const std::string& line : lines_of(run.host->spoken_words[said])) {
      std::smatch m;
      if (std::regex_match(line, m, caught)) {
        caught_total += std::stoi(m[1]);
        continue;
      }
      ASSERT_TRUE(std::regex_match(line, m, rest)) << line;
      const int y = std::stoi(m[2]) - 1;
      const int x = std::stoi(m[3]) - 1;
      EXPECT_EQ(after[y][x], m[1].str()) << "move " << i << ": " << line;
      ++named;
    }
    EXPECT_GE(named, static_cast<int>(arrived.size())) << "move " << i << " left a piece out";
    ++said;
  }
  // Every bird of stage 0 is caught by the end of the solve.
  int birds = 0;
  for (const auto& row : cells_of(boards.front())) {
    for (const std::string& cell : row) birds += cell == "bird" ? 1 : 0;
  }
  EXPECT_EQ(caught_total, birds);
}

TEST(ReaderWords, TheMenuSaysItsRecordsAsNumbersInPlaceOfItsTable) {
  struct Case {
    bool target;
    int last_row;
    std::string stage0, stage1;
  };
  const std::string target1 = std::to_string(board::builtin_catalogue().mokuhyo[1]);
  const Case cases[] = {
      {false, 20, "Stage 0: 16 moves, score 100", "Stage 1: not played yet"},
      {true, 21, "Stage 0: 16 moves, score 100, target 16",
       "Stage 1: not played yet, target " + target1},
  };
  for (const Case& c : cases) {
    SimRun run("16000000000000000000");
    Options o = english();
    o.target = c.target;
    run.run("", {}, o);
    ASSERT_EQ(run.host->rows_words.size(), 1u);
    const auto& words = run.host->rows_words.front();
    EXPECT_EQ(words.first, 18);
    EXPECT_EQ(words.last, c.last_row);
    const auto lines = lines_of(words.words);
    ASSERT_EQ(lines.size(), 11u) << words.words;
    EXPECT_EQ(lines[0], c.stage0);
    EXPECT_EQ(lines[1], c.stage1);
    EXPECT_EQ(lines[10], "Total 100");
    EXPECT_EQ(run.host->boards, std::vector<std::string>{""}) << "the menu shows no board";
  }
}

}  // namespace
}  // namespace torikago::game::testing
