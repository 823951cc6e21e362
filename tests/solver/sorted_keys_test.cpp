// The table's keys kept in fewer bytes: every key put in is found at its place, and no
// other key is, also where keys differ only above or only below the bits a run shares.

#include "solver/sorted_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace torikago::solver {
namespace {

constexpr std::uint64_t kRun = std::uint64_t{1} << SortedKeys::kLowBits;

TEST(SortedKeys, FindsEveryKeyPutInAndNoOther) {
  // Runs of one key and of several, the lowest and highest low bits, the top bit set.
  const std::vector<std::uint64_t> keys = {0,
                                           1,
                                           kRun - 1,
                                           kRun,
                                           5 * kRun + 7,
                                           5 * kRun + 9,
                                           9 * kRun,
                                           (std::uint64_t{1} << 63) | 3,
                                           ~std::uint64_t{0}};
  SortedKeys sorted;
  for (const std::uint64_t key : keys) sorted.push_back(key);
  ASSERT_EQ(sorted.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(sorted.find(keys[i]), i) << keys[i];
  // Absent: inside a run's gap, between runs, a present key's low bits under another
  // run's high bits, a present run's high bits above its keys, and past the last.
  for (const std::uint64_t absent :
       {std::uint64_t{2}, 5 * kRun + 8, 2 * kRun, 3 * kRun + 1, 9 * kRun + 1, 5 * kRun,
        (std::uint64_t{1} << 63) | 2, ~std::uint64_t{0} - 1, 12 * kRun + 7}) {
    EXPECT_EQ(sorted.find(absent), sorted.size()) << absent;
  }
  std::vector<std::uint64_t> back;
  sorted.for_each([&back](std::uint64_t key) { back.push_back(key); });
  EXPECT_EQ(back, keys);
}

TEST(SortedKeys, AnEmptySetFindsNothing) {
  const SortedKeys none;
  EXPECT_EQ(none.find(0), 0u);
  EXPECT_EQ(none.find(kRun + 1), 0u);
}

}  // namespace
}  // namespace torikago::solver
