/*
 * Checks a stage map and words each problem found together with its place. check_stage goes from
 * coarse to fine: the size, equal row lengths, then cells and counts, appending to the caller's
 * list. Its early returns keep the cell loop from indexing a map that is too small, uneven or too
 * large. describe turns one entry into text and leaves out the parts of the place that are unset.
 */
#include "stages/pack.h"

#include <cstdio>
#include <string>

namespace torikago::stages {
namespace {

bool is_map_character(char c) {
  return c == '#' || c == ' ' || c == '+' || c == '*';
}

// A character as a message quotes it: printable ASCII in quotes, anything else by code.
std::string quoted(char c) {
  // As an unsigned value, a byte above 0x7F is not negative and prints as two hex digits.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  if (c == '\t') return "a tab";
  char text[16];
  std::snprintf(text, sizeof text, "byte 0x%02X", byte);
  return text;
}

}  // namespace

std::string describe(std::string_view source, const Problem& p) {
  std::string out(source);
  std::string place;
  auto add = [&place](const std::string& part) { place += (place.empty() ? "" : ", ") + part; };
  if (p.stage >= 0) add("stage " + std::to_string(p.stage));
  if (p.line > 0) add("line " + std::to_string(p.line));
  if (p.column > 0) add("column " + std::to_string(p.column));
  if (p.cell_x >= 0) {
    const std::string cell = std::to_string(p.cell_x) + ", " + std::to_string(p.cell_y);
    if (p.line > 0) {
      place += " (cell " + cell + ")";
    } else {
      add("cell (" + cell + ")");
    }
  }
  if (!place.empty()) out += (out.empty() ? "" : ": ") + place;
  return out + (out.empty() ? "" : ": ") + p.what;
}

void check_stage(const Stage& s, int stage, std::vector<Problem>& problems) {
  const int height = s.height();
  const int width = s.width();
  auto at_row = [&](int y) { return s.first_line > 0 ? s.first_line + y : 0; };
  auto whole = [&](std::string what) {
    problems.push_back({stage, at_row(0), 0, -1, -1, std::move(what)});
  };
  auto at_cell = [&](int x, int y, std::string what) {
    problems.push_back({stage, at_row(y), s.first_line > 0 ? x + 1 : 0, x, y, std::move(what)});
  };
  if (height < kMinSide || width < kMinSide) {
    whole("a stage needs at least 3 rows of at least 3 cells (a wall round an open cell)");
    return;
  }
  if (width > kMaxWidth) {
    whole("the stage is " + std::to_string(width) + " cells wide; at most " +
          std::to_string(kMaxWidth) + " fit left of the texts beside the board");
  }
  if (height > kMaxHeight) {
    whole("the stage is " + std::to_string(height) + " rows tall; at most " +
          std::to_string(kMaxHeight) + " fit on the screen");
  }
  bool even = true;
  for (int y = 1; y < height; ++y) {
    const int length = static_cast<int>(s.rows[static_cast<std::size_t>(y)].size());
    if (length != width) {
      // The x of -1 keeps a cell out of the message, since the whole row is meant.
      problems.push_back({stage, at_row(y), 0, -1, y,
                          "this row has " + std::to_string(length) + " cells, the first row " +
                              std::to_string(width) + " (every row must be as long)"});
      even = false;
    }
  }
  if (!even || width > kMaxWidth || height > kMaxHeight) return;

  int persons = 0, birds = 0, open = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char c = s.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (!is_map_character(c)) {
        at_cell(x, y, quoted(c) + " is no map character (a map has '#', ' ', '+', '*')");
        // An unknown character is reported once and skips the border check and the counts.
        continue;
      }
      const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      if (border && c != '#') {
        at_cell(x, y, "the border is open here (" + quoted(c) + "): the outer cells must be '#'");
      }
      if (c != '#') ++open;
      // Testing for exactly 3 reports the surplus once, however many persons follow; the birds
      // below work the same way.
      if (c == '+' && ++persons == 3) at_cell(x, y, "a third person: a stage has exactly 2");
      if (c == '*' && ++birds == kMaxBirds + 1) {
        at_cell(x, y, "a bird too many: a stage has at most " + std::to_string(kMaxBirds));
      }
    }
  }
  if (persons < 2) {
    whole("the stage has " + std::to_string(persons) + (persons == 1 ? " person" : " persons") +
          "; it needs exactly 2 ('+')");
  }
  if (birds == 0) whole("the stage has no bird ('*')");
  if (open > kMaxOpenCells) {
    whole("the stage has " + std::to_string(open) + " open cells; the solver holds at most " +
          std::to_string(kMaxOpenCells));
  }
  // A target of 0 passes; other values must lie from 1 to kMaxTarget.
  if (s.target != 0 && (s.target < 1 || s.target > kMaxTarget)) {
    whole("target " + std::to_string(s.target) + " is not a move count from 1 to " +
          std::to_string(kMaxTarget));
  }
}

}  // namespace torikago::stages
