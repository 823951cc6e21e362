#include "pc98/text_plane.h"

#include <algorithm>
#include <charconv>

#include "pc98/char_width.h"

namespace torikago::pc98 {

namespace {

constexpr char kEsc = '\x1b';

// The numbers of an escape's parameter list "12;5"; missing numbers are 0.
struct Params {
  int n[2] = {0, 0};
  int count = 0;
};

Params parse_params(std::string_view s) {
  Params p;
  std::size_t start = 0;
  while (p.count < 2) {
    std::size_t end = s.find(';', start);
    std::string_view part = s.substr(start, end == std::string_view::npos ? s.npos : end - start);
    int v = 0;
    std::from_chars(part.data(), part.data() + part.size(), v);
    p.n[p.count++] = std::clamp(v, 0, 9999);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return p;
}

}  // namespace

int TextPlane::width_of(char32_t ch) {
  return text_columns(ch);
}

void TextPlane::clear() {
  for (auto& row : cells_) std::fill(std::begin(row), std::end(row), Cell{});
  changed(0, kTextRows);
  row_ = 0;
  column_ = 0;
  wrap_pending_ = false;
}

void TextPlane::write(std::string_view utf8) {
  for (char c : utf8) {
    if (in_escape_) {
      escape_ += c;
      // ESC then '[' opens a parameter list; any other second byte ends the sequence.
      if (escape_.size() == 1 && c != '[') {
        in_escape_ = false;
        escape_.clear();
      } else if (escape_.size() > 1 && c >= 0x40 && c <= 0x7E) {
        in_escape_ = false;
        escape(c);
        escape_.clear();
      } else if (escape_.size() > 32) {  // a runaway sequence is dropped
        in_escape_ = false;
        escape_.clear();
      }
      continue;
    }
    if (c == kEsc) {
      in_escape_ = true;
      continue;
    }
    char32_t ch = 0;
    if (utf8_.feed(static_cast<std::uint8_t>(c), ch)) put(ch);
  }
}

void TextPlane::escape(char final_byte) {
  std::string_view params(escape_);
  params = params.substr(1, params.size() - 2);  // between '[' and the final byte
  if (final_byte == 'J' && params == "2") {
    clear();
  } else if (final_byte == 'H') {
    Params p = parse_params(params);
    // Rows and columns count from 1; 0 counts as 1, and the edge holds the cursor.
    row_ = std::clamp(p.n[0], 1, kTextRows) - 1;
    column_ = std::clamp(p.n[1], 1, kTextColumns) - 1;
    wrap_pending_ = false;
  }
  // Every other sequence is consumed without a trace.
}

void TextPlane::scroll() {
  for (int r = 1; r < kTextRows; ++r)
    std::copy(std::begin(cells_[r]), std::end(cells_[r]), cells_[r - 1]);
  std::fill(std::begin(cells_[kTextRows - 1]), std::end(cells_[kTextRows - 1]), Cell{});
  changed(0, kTextRows);
}

std::pair<int, int> TextPlane::take_changed_rows() {
  const std::pair<int, int> rows{changed_top_, std::max(changed_top_, changed_bottom_)};
  changed_top_ = kTextRows;
  changed_bottom_ = 0;
  return rows;
}

void TextPlane::line_feed() {
  column_ = 0;
  wrap_pending_ = false;
  if (row_ == kTextRows - 1) {
    scroll();
  } else {
    ++row_;
  }
}

void TextPlane::put(char32_t ch) {
  if (ch == U'\n') {
    line_feed();
    return;
  }
  if (ch == U'\r') {
    column_ = 0;
    wrap_pending_ = false;
    return;
  }
  if (ch < 0x20 || ch == 0x7F) return;  // other control characters print nothing

  const int w = width_of(ch);
  // Deferred wrap: the cursor waited at the edge; only now does it go on. A full-width
  // character never splits across two rows.
  if (wrap_pending_ || column_ + w > kTextColumns) line_feed();

  Cell* row = cells_[row_];
  changed(row_, row_ + 1);
  // No dangling half: writing over either half of a full-width character blanks the other.
  if (row[column_].continuation) clear_cell(row_, column_ - 1);
  const int last = column_ + w - 1;
  if (last + 1 < kTextColumns && row[last + 1].continuation) clear_cell(row_, last + 1);

  row[column_] = Cell{ch, false};
  if (w == 2) row[column_ + 1] = Cell{U' ', true};

  if (column_ + w >= kTextColumns) {
    column_ = kTextColumns - 1;
    wrap_pending_ = true;
  } else {
    column_ += w;
  }
}

std::string TextPlane::dump() const {
  std::string out;
  for (const auto& row : cells_) {
    std::string line;
    for (const Cell& c : row) {
      if (!c.continuation) append_utf8(line, c.ch);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace torikago::pc98
