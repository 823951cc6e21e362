#pragma once
// The 80 x 25 text plane over the graphics, written by the console as UTF-8.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "pc98/utf8.h"

namespace torikago::pc98 {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

class TextPlane {
 public:
  struct Cell {
    char32_t ch = U' ';         // the character that starts in this cell
    bool continuation = false;  // right half of a full-width character
  };

  // Interprets UTF-8 text with ESC "[2J", ESC "[row;colH", "\n", deferred wrap at the
  // right edge and scrolling at the bottom; unknown escapes are consumed silently.
  void write(std::string_view utf8);
  void clear();

  const Cell& cell(int row, int column) const { return cells_[row][column]; }
  int cursor_row() const { return row_; }        // 0-based
  int cursor_column() const { return column_; }  // 0-based

  // 25 lines of UTF-8, a full-width character once, trailing spaces removed.
  std::string dump() const;

  // The rows written since the last call, as [top, bottom) (top == bottom: none);
  // forgets them.
  std::pair<int, int> take_changed_rows();

  // Columns a character takes on the PC-98: ASCII and half-width katakana 1, others 2.
  static int width_of(char32_t ch);

 private:
  void put(char32_t ch);
  void escape(char final_byte);
  void line_feed();
  void scroll();
  void clear_cell(int row, int column) { cells_[row][column] = Cell{}; }
  void changed(int top, int bottom) {
    changed_top_ = std::min(changed_top_, top);
    changed_bottom_ = std::max(changed_bottom_, bottom);
  }

  Cell cells_[kTextRows][kTextColumns];
  int changed_top_ = 0;  // rows [changed_top_, changed_bottom_) written lately
  int changed_bottom_ = kTextRows;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
  std::string escape_;  // an escape sequence being read
  bool in_escape_ = false;
  Utf8Decoder utf8_;  // a partial UTF-8 sequence being read
};

}  // namespace torikago::pc98
