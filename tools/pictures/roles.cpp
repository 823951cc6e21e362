#include "roles.h"

#include <algorithm>

namespace torikago::pictures {
namespace {

int record_bytes(int w, int h) {
  return 4 * ((w + 7) / 8) * h + 6;
}

std::string size_text(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

void check_size(const Picture& p, Role role) {
  switch (role) {
    case Role::kPiece:
      if (p.w != 29 || p.h != 29)
        throw SourceError(p.file, p.line,
                          p.name + " is a piece picture: 29 x 29, not " + size_text(p.w, p.h));
      break;
    case Role::kWall:
      if (p.w != 30 || p.h != 30)
        throw SourceError(p.file, p.line,
                          p.name + " is a wall picture: 30 x 30, not " + size_text(p.w, p.h));
      break;
    case Role::kMenu: {
      const bool tall = p.w >= 57 && p.w <= 64 && p.h == 58;
      const bool wide = p.w >= 121 && p.w <= 128 && p.h == 29;
      if (!(tall || wide) || record_bytes(p.w, p.h) != kMenuRecordBytes)
        throw SourceError(
            p.file, p.line,
            p.name + " must be 57..64 x 58 or 121..128 x 29, not " + size_text(p.w, p.h));
      break;
    }
  }
}

// A slide wipes only the square's top row and left column behind a piece, never the
// picture's bottom row or right column, so anything drawn there would leave a trail.
void check_piece_margins(const Picture& p) {
  for (int x = 0; x < p.w; ++x)
    if (p.at(x, p.h - 1) != 0)
      throw SourceError(p.file, p.line + p.h,
                        p.name + ": the bottom row must stay black (column " + std::to_string(x) +
                            "), a slide would leave a trail");
  for (int y = 0; y < p.h; ++y)
    if (p.at(p.w - 1, y) != 0)
      throw SourceError(p.file, p.line + 1 + y,
                        p.name +
                            ": the right column must stay black, a slide would leave "
                            "a trail");
}

}  // namespace

std::vector<Picture> order_for_file(Art art, const std::string& last_file) {
  for (const auto& p : art.pictures) {
    const auto slot = std::find_if(kFileOrder.begin(), kFileOrder.end(),
                                   [&](const Slot& s) { return p.name == s.name; });
    if (slot == kFileOrder.end())
      throw SourceError(p.file, p.line, "no picture is called \"" + p.name + "\"");
  }
  std::vector<Picture> ordered;
  for (const auto& slot : kFileOrder) {
    auto same = [&](const Picture& p) { return p.name == slot.name; };
    const auto first = std::find_if(art.pictures.begin(), art.pictures.end(), same);
    if (first == art.pictures.end())
      throw SourceError(last_file, 0, std::string("picture ") + slot.name + " is missing");
    const auto again = std::find_if(first + 1, art.pictures.end(), same);
    if (again != art.pictures.end())
      throw SourceError(again->file, again->line,
                        again->name + " is given twice, first at " + first->file + ":" +
                            std::to_string(first->line));
    check_size(*first, slot.role);
    if (slot.role == Role::kPiece) check_piece_margins(*first);
    ordered.push_back(std::move(*first));
  }
  return ordered;
}

}  // namespace torikago::pictures
