/*
 * Turns the board and the menu's records into lines of text for a screen reader. places_of takes a
 * snapshot of where the pieces stand, and rest_words compares two snapshots to tell what changed,
 * while board_words reads the cells directly. Rows and columns count from 0 in the data and from 1
 * in the words.
 */
#include "game/reader_words.h"

namespace torikago::game {
namespace {

using draw::Text;

bool is_person(int piece) {
  return piece < 2;
}

// Wall and empty are ruled out first, as what remains is taken for a piece number and indexes fg.
Text cell_word(const board::Board& b, int x, int y) {
  const char cell = b.ban[x][y];
  if (cell == board::kWallCell) return Text::kWallSpoken;
  if (cell == board::kEmptyCell) return Text::kEmptySpoken;
  if (is_person(cell)) return Text::kPersonSpoken;
  return b.fg[static_cast<int>(cell)] == board::kFree ? Text::kBirdSpoken : Text::kCaughtBirdSpoken;
}

}  // namespace

PiecePlaces places_of(const board::Board& b, int width, int height) {
  PiecePlaces places;
  places.column.fill(-1);
  places.row.fill(-1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int cell = b.ban[x][y];
      // A value outside 0..tama-1 must not index the arrays; a piece found nowhere keeps -1 and
      // counts as not caught.
      if (cell < 0 || cell >= b.tama) continue;
      places.column[cell] = x;
      places.row[cell] = y;
      places.caught[cell] = !is_person(cell) && b.fg[cell] != board::kFree;
    }
  }
  return places;
}

std::string board_words(const board::Board& b, int width, int height, const draw::Texts& t) {
  std::string out;
  for (int y = 0; y < height; ++y) {
    std::string cells;
    for (int x = 0; x < width; ++x) {
      if (x > 0) cells += t[Text::kCellSeparator];
      cells += t[cell_word(b, x, y)];
    }
    if (y > 0) out += '\n';
    out += t.format<Text::kRowSpoken>(y + 1, cells.c_str());
  }
  return out;
}

std::string rest_words(const PiecePlaces& before, const PiecePlaces& after, const board::Board& b,
                       const draw::Texts& t) {
  std::string out;
  int caught = 0;
  for (int k = 0; k < b.tama; ++k) {
    // Counted before the place tests, so a bird caught where it already stood still adds to the
    // total.
    if (after.caught[k] && !before.caught[k]) ++caught;
    if (after.column[k] == before.column[k] && after.row[k] == before.row[k]) continue;
    // A piece now off the board has no resting place: its -1 would be spoken as row 0.
    if (after.column[k] < 0) continue;
    const Text kind = is_person(k)      ? Text::kPersonSpoken
                      : after.caught[k] ? Text::kCaughtBirdSpoken
                                        : Text::kBirdSpoken;
    if (!out.empty()) out += '\n';
    out += t.format<Text::kRestSpoken>(t[kind], after.row[k] + 1, after.column[k] + 1);
  }
  if (caught > 0) {
    if (!out.empty()) out += '\n';
    out += t.format<Text::kCaughtNowSpoken>(caught);
  }
  return out;
}

std::string menu_words(int stage_count, const std::int16_t* fewest, const std::int16_t* score,
                       const std::int16_t* targets, int total, const draw::Texts& t) {
  std::string out;
  // Stages are numbered from 0 here, unlike rows and columns.
  for (int i = 0; i < stage_count; ++i) {
    out += fewest[i] != 0 ? t.format<Text::kMenuPlayedSpoken>(i, fewest[i], score[i])
                          : t.format<Text::kMenuUnplayedSpoken>(i);
    if (targets != nullptr) out += t.format<Text::kMenuTargetSpoken>(targets[i]);
    out += '\n';
  }
  return out + t.format<Text::kMenuTotalSpoken>(total);
}

}  // namespace torikago::game
