#pragma once
// A check of the text plane's layout over a whole run: every text the program wrote,
// followed cell by cell. A text must not run off the 80 x 25 screen, and it must not
// run into another: overwriting part of a text still shown (and leaving the rest of it
// standing) is a fault, covering a text whole (as a message covers the move counter, or
// a blank clears a message) is not.

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pc98/text_plane.h"
#include "pc98/utf8.h"

namespace torikago::game::testing {

class TextLayout {
 public:
  // Feeds one text as the program wrote it; escape sequences may come in their own texts.
  void write(std::string_view utf8) {
    ++id_;
    texts_[id_] = std::string(utf8);
    std::map<int, int> covered;  // older text -> ink cells of it this one overwrote
    for (char byte : utf8) {
      char32_t ch = 0;
      if (in_escape_) {
        escape_ += byte;
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) finish_escape();
        continue;
      }
      if (byte == '\x1b') {
        in_escape_ = true;
        escape_.clear();
        continue;
      }
      if (!utf8_.feed(static_cast<std::uint8_t>(byte), ch)) continue;
      if (ch == U'\n') {
        ++row_;
        column_ = 0;
        continue;
      }
      const int w = pc98::TextPlane::width_of(ch);
      if (row_ >= pc98::kTextRows || column_ + w > pc98::kTextColumns) {
        faults.push_back("runs off the screen at row " + std::to_string(row_ + 1) + ": " +
                         texts_[id_]);
        return;
      }
      const bool ink = ch != U' ' && ch != U'\u3000';
      for (int i = 0; i < w; ++i) {
        Cell& c = cells_[row_][column_ + i];
        if (c.ink && c.owner != id_) ++covered[c.owner];
        c = Cell{id_, ink};
      }
      column_ += w;
    }
    for (const auto& [owner, n] : covered) {
      if (ink_left(owner) > 0) {
        faults.push_back("\"" + texts_[id_] + "\" runs into \"" + texts_[owner] + "\"");
      }
    }
  }

  std::vector<std::string> faults;

 private:
  struct Cell {
    int owner = 0;
    bool ink = false;
  };

  void finish_escape() {
    in_escape_ = false;
    if (escape_ == "[2J") {
      for (auto& row : cells_) {
        for (Cell& c : row) c = Cell{};
      }
      return;
    }
    int r = 0, c = 0;
    if (std::sscanf(escape_.c_str(), "[%d;%dH", &r, &c) == 2) {
      row_ = (r < 1 ? 1 : r) - 1;
      column_ = (c < 1 ? 1 : c) - 1;
    }
  }

  int ink_left(int owner) const {
    int n = 0;
    for (const auto& row : cells_) {
      for (const Cell& c : row) n += c.owner == owner && c.ink;
    }
    return n;
  }

  Cell cells_[pc98::kTextRows][pc98::kTextColumns];
  std::map<int, std::string> texts_;
  int id_ = 0;
  int row_ = 0;
  int column_ = 0;
  bool in_escape_ = false;
  std::string escape_;
  pc98::Utf8Decoder utf8_;
};

}  // namespace torikago::game::testing
