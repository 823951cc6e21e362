// The search's set of positions: exact keys, parts that fill up on their own, claims taken
// back last first, and a clear that leaves nothing behind.

#include "solver/seen_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace torikago::solver {
namespace {

// Keys as the search makes them: never 0.
std::uint64_t key(std::uint64_t n) {
  return n * 0x2545F4914F6CDD1Du | std::uint64_t{1} << 63;
}

// 1,024 slots: 16 a part, of which 14 may be claimed.
TEST(SeenSet, EachPartFillsUpOnItsOwn) {
  SeenSet set;
  set.allocate(1024);
  ASSERT_EQ(set.capacity(), 1024u);
  std::map<int, int> claims;  // by part
  std::map<std::uint64_t, std::uint32_t> slots;
  int full_part = -1;
  for (std::uint64_t n = 1; full_part < 0; ++n) {
    SeenSet::Found found = SeenSet::Found::kAlready;
    const std::uint32_t slot = set.insert(key(n), found);
    if (found == SeenSet::Found::kFull) {
      full_part = set.part(key(n));
      break;
    }
    ASSERT_EQ(found, SeenSet::Found::kClaimed);
    EXPECT_EQ(static_cast<int>(slot / 16), set.part(key(n))) << "a probe left its part";
    ++claims[set.part(key(n))];
    slots[key(n)] = slot;
  }
  EXPECT_EQ(claims[full_part], 14);
  for (const auto& [k, slot] : slots) {
    SeenSet::Found found = SeenSet::Found::kClaimed;
    EXPECT_EQ(set.insert(k, found), slot);
    EXPECT_EQ(found, SeenSet::Found::kAlready);
  }
}

// Claims taken back last first leave every other key where it was; a clear empties all.
TEST(SeenSet, TakesClaimsBackAndClears) {
  SeenSet set;
  set.allocate(4096);
  std::vector<std::uint32_t> slots;
  for (std::uint64_t n = 1; n <= 2000; ++n) {
    SeenSet::Found found = SeenSet::Found::kAlready;
    slots.push_back(set.insert(key(n), found));
    ASSERT_EQ(found, SeenSet::Found::kClaimed);
  }
  for (std::uint64_t n = 2000; n > 1000; --n) set.erase(slots[n - 1]);
  std::set<std::uint64_t> left;
  set.for_each_key([&](std::uint64_t k) { left.insert(k); });
  EXPECT_EQ(left.size(), 1000u);
  for (std::uint64_t n = 1; n <= 2000; ++n) {
    SeenSet::Found found = SeenSet::Found::kAlready;
    const std::uint32_t slot = set.insert(key(n), found);
    EXPECT_EQ(found, n <= 1000 ? SeenSet::Found::kAlready : SeenSet::Found::kClaimed) << n;
    if (n <= 1000) {
      EXPECT_EQ(slot, slots[n - 1]);
    }
  }
  set.clear();
  int keys = 0;
  set.for_each_key([&](std::uint64_t) { ++keys; });
  EXPECT_EQ(keys, 0);
  for (std::uint64_t n = 5001; n <= 7400; ++n) {  // every part as empty as at the start
    SeenSet::Found found = SeenSet::Found::kAlready;
    set.insert(key(n), found);
    ASSERT_EQ(found, SeenSet::Found::kClaimed) << n;
  }
}

}  // namespace
}  // namespace torikago::solver
