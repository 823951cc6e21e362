// The build's tilts kept in fewer bytes: whatever mix of tilts that change nothing, solve
// or reach a position each position has, every tilt reads back as set, whether asked one
// by one (across the blocks of kept numbers and inside the open window) or in a walk
// either way.

#include "solver/tilt_targets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace torikago::solver {
namespace {

TEST(TiltTargets, ReadsBackEveryTiltAsSet) {
  std::mt19937 random(5);
  // Numbers up to the most three bytes hold, and 0.
  const auto any_tilt = [&random]() -> std::uint32_t {
    switch (random() % 5) {
      case 0:
        return TiltTargets::kNone;
      case 1:
        return TiltTargets::kSolves;
      case 2:
        return 0;
      case 3:
        return static_cast<std::uint32_t>(TiltTargets::kMostPositions - 1);
      default:
        return static_cast<std::uint32_t>(random() % TiltTargets::kMostPositions);
    }
  };
  std::vector<TiltTargets::Four> want;
  TiltTargets tilts;
  // Windows of 1 to 40 positions, then positions whose tilts change nothing.
  while (want.size() < 300) {
    const std::size_t end = want.size() + 1 + random() % 40;
    tilts.open_until(end);
    while (want.size() < end) {
      const std::size_t n = want.size();
      want.push_back({any_tilt(), any_tilt(), any_tilt(), any_tilt()});
      for (int d = 3; d >= 0; --d) tilts.set(n, d, want[n][d]);  // in any order
    }
    // The window's own tilts read back before it closes.
    EXPECT_EQ(tilts.at(end - 1, 2), want[end - 1][2]);
  }
  tilts.keep_still_until(want.size() + 20);
  want.resize(want.size() + 20,
              {TiltTargets::kNone, TiltTargets::kNone, TiltTargets::kNone, TiltTargets::kNone});
  ASSERT_EQ(tilts.positions(), want.size());
  for (std::size_t n = 0; n < want.size(); ++n)
    for (int d = 0; d < 4; ++d) ASSERT_EQ(tilts.at(n, d), want[n][d]) << n << " " << d;

  // The walks see a position's numbers in the order of its tilts, and whether one solves.
  const auto agrees = [&want](std::size_t n, const TiltTargets::Of& of) {
    std::vector<std::uint32_t> numbers;
    bool solves = false;
    for (const std::uint32_t to : want[n]) {
      if (to == TiltTargets::kSolves) solves = true;
      if (to < TiltTargets::kSolves) numbers.push_back(to);
    }
    EXPECT_EQ(of.solves(), solves) << n;
    EXPECT_EQ(of.count(), static_cast<int>(numbers.size())) << n;
    for (int i = 0; i < of.count() && i < static_cast<int>(numbers.size()); ++i)
      EXPECT_EQ(of.number(i), numbers[static_cast<std::size_t>(i)]) << n;
  };
  std::vector<std::size_t> order;
  EXPECT_TRUE(tilts.each_forward([&](std::size_t n, const TiltTargets::Of& of) {
    agrees(n, of);
    order.push_back(n);
    return true;
  }));
  EXPECT_TRUE(tilts.each_backward([&](std::size_t n, const TiltTargets::Of& of) {
    agrees(n, of);
    order.push_back(n);
    return true;
  }));
  ASSERT_EQ(order.size(), 2 * want.size());
  EXPECT_EQ(order.front(), 0u);
  EXPECT_EQ(order[want.size()], want.size() - 1);
  // A walk told to stop stops there.
  std::size_t seen = 0;
  EXPECT_FALSE(
      tilts.each_backward([&](std::size_t, const TiltTargets::Of&) { return ++seen < 3; }));
  EXPECT_EQ(seen, 3u);
}

}  // namespace
}  // namespace torikago::solver
