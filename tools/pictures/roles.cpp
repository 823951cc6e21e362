/*
 * Decides which pictures go into the file, in what order, and stops at the first fault with a
 * SourceError. file_order derives the slots by matching buffer addresses from draw::record_buffers
 * against a table of names, and takes each role from the record's byte count. order_for_file then
 * walks those slots, finds each one's picture by name, checks its size and, for pieces, its
 * margins, and moves it into the result.
 */
#include "roles.h"

#include <algorithm>
#include <memory>

#include "draw/picture_file.h"
#include "draw/picture_format.h"
#include "draw/pictures.h"

namespace torikago::pictures {
namespace {

std::string size_text(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

// The game's own check of a record's header against its size decides; the messages say
// what the role asks for.
void check_size(const Picture& p, const Slot& slot) {
  // A header word holds only 16 bits, so the range test below must go with it: a width of 65565
  // would be stored as 28 and pass for 29.
  const std::uint8_t header[draw::kPictureHeader] = {
      static_cast<std::uint8_t>((p.w - 1) & 0xFF), static_cast<std::uint8_t>((p.w - 1) >> 8),
      static_cast<std::uint8_t>((p.h - 1) & 0xFF), static_cast<std::uint8_t>((p.h - 1) >> 8)};
  if (p.w >= 1 && p.h >= 1 && p.w <= 640 && p.h <= 400 &&
      draw::header_fits(header, slot.record_bytes)) {
    return;
  }
  switch (slot.role) {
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
    // Both shapes come to the same record size: 8 bytes x 4 planes x 58 rows and 16 x 4 x 29 are
    // each 1856 bytes of pixels.
    case Role::kMenu: {
      throw SourceError(
          p.file, p.line,
          p.name + " must be 57..64 x 58 or 121..128 x 29, not " + size_text(p.w, p.h));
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
  // The messages count art row y as y + 1 lines below p.line, so the bottom row above is at p.line
  // + p.h.
  for (int y = 0; y < p.h; ++y)
    if (p.at(p.w - 1, y) != 0)
      throw SourceError(p.file, p.line + 1 + y,
                        p.name +
                            ": the right column must stay black, a slide would leave "
                            "a trail");
}

// The name of each of the game's buffers, to tell which record goes where.
struct Buffer {
  // Gives the buffer's address inside whichever Pictures is passed, so the table needs no instance
  // of its own.
  std::uint8_t* (*in)(draw::Pictures&);
  const char* name;
};
// One token makes both the member access and the name string, so the two cannot disagree.
#define TORIKAGO_BUFFER(n)                                     \
  {                                                            \
    [](draw::Pictures& p) -> std::uint8_t* { return p.n; }, #n \
  }
// The order here does not matter, as file_order takes its order from record_buffers. A buffer left
// out of this table would get no slot.
constexpr Buffer kBuffers[] = {
    TORIKAGO_BUFFER(arrow2),  TORIKAGO_BUFFER(arrow3),  TORIKAGO_BUFFER(arrow4),
    TORIKAGO_BUFFER(arrow5),  TORIKAGO_BUFFER(arrow6),  TORIKAGO_BUFFER(arrow7),
    TORIKAGO_BUFFER(arrow8),  TORIKAGO_BUFFER(arrow9),  TORIKAGO_BUFFER(arrow10),
    TORIKAGO_BUFFER(arrow11), TORIKAGO_BUFFER(arrow12), TORIKAGO_BUFFER(arrow13),
    TORIKAGO_BUFFER(arrow14), TORIKAGO_BUFFER(arrow15), TORIKAGO_BUFFER(arrow16),
    TORIKAGO_BUFFER(arrow17), TORIKAGO_BUFFER(arrow18), TORIKAGO_BUFFER(arrow19),
    TORIKAGO_BUFFER(arrow20), TORIKAGO_BUFFER(arrow21), TORIKAGO_BUFFER(arrow22),
};
#undef TORIKAGO_BUFFER

// Any size other than the two named ones counts as a menu picture.
Role role_of(int bytes) {
  return bytes == draw::gazobit      ? Role::kPiece
         : bytes == draw::daigazobit ? Role::kWall
                                     : Role::kMenu;
}

}  // namespace

const std::vector<Slot>& file_order() {
  static const std::vector<Slot> order = [] {
    // Needed only for its addresses; the slots keep names and sizes, so it can go when the lambda
    // returns.
    auto pictures = std::make_unique<draw::Pictures>();
    const auto buffers = draw::record_buffers(*pictures);
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < buffers.size(); ++i) {
      for (const Buffer& b : kBuffers) {
        // The same i picks the buffer and its size, so record_buffers and kRecordBytes must run in
        // parallel.
        if (b.in(*pictures) == buffers[i]) {
          slots.push_back({b.name, role_of(draw::kRecordBytes[i]), draw::kRecordBytes[i]});
        }
      }
    }
    return slots;
  }();
  return order;
}

std::vector<Picture> order_for_file(Art art, const std::string& last_file) {
  // Unknown names are refused before the search for missing ones, so a misspelt name is reported
  // at its own line and not as a missing picture.
  for (const auto& p : art.pictures) {
    const auto& order = file_order();
    const auto slot =
        std::find_if(order.begin(), order.end(), [&](const Slot& s) { return p.name == s.name; });
    if (slot == order.end())
      throw SourceError(p.file, p.line, "no picture is called \"" + p.name + "\"");
  }
  std::vector<Picture> ordered;
  for (const Slot& slot : file_order()) {
    auto same = [&](const Picture& p) { return p.name == slot.name; };
    const auto first = std::find_if(art.pictures.begin(), art.pictures.end(), same);
    if (first == art.pictures.end())
      throw SourceError(last_file, 0, "picture " + slot.name + " is missing");
    const auto again = std::find_if(first + 1, art.pictures.end(), same);
    if (again != art.pictures.end())
      throw SourceError(again->file, again->line,
                        again->name + " is given twice, first at " + first->file + ":" +
                            std::to_string(first->line));
    check_size(*first, slot);
    if (slot.role == Role::kPiece) check_piece_margins(*first);
    // Moved only after the checks and the search for a duplicate, which still read *first; art is
    // a by-value copy, so it may be emptied.
    ordered.push_back(std::move(*first));
  }
  return ordered;
}

}  // namespace torikago::pictures
