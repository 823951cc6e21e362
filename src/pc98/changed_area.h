#pragma once
// Where the screen changed: every change of the graphics or the text plane is a box,
// numbered by the machine's generation. A host that showed generation g asks for the
// boxes after g and composes and sends only those; a slide changes a few cells of the
// 640 x 400 screen.

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc98/graphics_memory.h"

namespace torikago::pc98 {

// Pixels [left, right) x [top, bottom) of the screen.
struct ScreenBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr ScreenBox whole() { return {0, 0, kScreenWidth, kScreenHeight}; }
  bool empty() const { return right <= left || bottom <= top; }
  long area() const { return empty() ? 0 : long{right - left} * (bottom - top); }
  // Cut to the screen.
  ScreenBox on_screen() const;
  // The smallest box holding both.
  ScreenBox joined(const ScreenBox& other) const;
  bool operator==(const ScreenBox&) const = default;
};

class ChangedArea {
 public:
  // A host gets at most this many boxes; more changes are joined into them.
  static constexpr int kMaxBoxes = 4;
  struct Boxes {
    std::array<ScreenBox, kMaxBoxes> box{};
    int count = 0;
  };

  // Records that generation g changed box b (g one more than the last recorded).
  void add(std::uint64_t g, const ScreenBox& b);
  // Boxes covering every change of the generations after `shown`; the whole screen when
  // those go back further than the record, or `shown` is none of ours (nothing shown).
  Boxes since(std::uint64_t shown) const;

 private:
  struct Change {
    std::uint64_t generation;
    ScreenBox box;
  };
  // Enough for many frames of a slide; a host further behind redraws everything.
  static constexpr std::size_t kKept = 1024;
  std::array<Change, kKept> kept_{};
  std::uint64_t last_ = 0;  // the newest generation recorded
};

}  // namespace torikago::pc98
