#include "pc98/changed_area.h"

#include <algorithm>

namespace torikago::pc98 {

ScreenBox ScreenBox::on_screen() const {
  return {std::max(left, 0), std::max(top, 0), std::min(right, kScreenWidth),
          std::min(bottom, kScreenHeight)};
}

ScreenBox ScreenBox::joined(const ScreenBox& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
          std::max(bottom, o.bottom)};
}

void ChangedArea::add(std::uint64_t g, const ScreenBox& b) {
  kept_[g % kKept] = Change{g, b.on_screen()};
  last_ = g;
}

namespace {

// Whether two boxes overlap or touch, so that joining them costs no extra area worth
// a separate box.
bool meet(const ScreenBox& a, const ScreenBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void take(ChangedArea::Boxes& out, ScreenBox b) {
  if (b.empty()) return;
  for (int i = 0; i < out.count; ++i) {
    if (meet(out.box[i], b)) {
      // The joined box may now meet others: take it again in their place.
      b = out.box[i].joined(b);
      out.box[i] = out.box[--out.count];
      take(out, b);
      return;
    }
  }
  if (out.count < ChangedArea::kMaxBoxes) {
    out.box[out.count++] = b;
    return;
  }
  // Full: join the box that grows least.
  int best = 0;
  long growth = -1;
  for (int i = 0; i < out.count; ++i) {
    const long g = out.box[i].joined(b).area() - out.box[i].area();
    if (growth < 0 || g < growth) best = i, growth = g;
  }
  b = out.box[best].joined(b);
  out.box[best] = out.box[--out.count];
  take(out, b);
}

}  // namespace

ChangedArea::Boxes ChangedArea::since(std::uint64_t shown) const {
  Boxes out;
  if (shown == last_) return out;
  if (shown > last_ || last_ - shown > kKept) {
    out.box[0] = ScreenBox::whole();
    out.count = 1;
    return out;
  }
  for (std::uint64_t g = shown + 1; g <= last_; ++g) take(out, kept_[g % kKept].box);
  return out;
}

}  // namespace torikago::pc98
