// The search's kernels for newer processors (a bucket compared whole, the caught birds
// gathered by one instruction) give what their portable versions give, bit for bit.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "solver/bit_gather.h"
#include "solver/bucket_marks.h"

namespace torikago::solver {
namespace {

// Sets of up to nine cells among 64, as the birds of a stage are.
std::uint64_t few_cells(std::mt19937_64& random) {
  std::uint64_t set = 0;
  const int count = static_cast<int>(random() % 10);
  for (int n = 0; n < count; ++n) set |= std::uint64_t{1} << (random() % 64);
  return set;
}

TEST(WideInstructions, ABucketComparedWholeMarksWhatEachSlotSays) {
  std::mt19937_64 random(7);
  alignas(64) std::uint64_t slots[kBucketSlots];
  for (int round = 0; round < 2000; ++round) {
    // Keys filling the bucket from the front, the sought one among them or not.
    const unsigned filled = static_cast<unsigned>(random() % (kBucketSlots + 1));
    for (unsigned j = 0; j < kBucketSlots; ++j) slots[j] = j < filled ? random() | 1 : 0;
    const std::uint64_t key = filled != 0 && random() % 2 == 0 ? slots[random() % filled] : 3;
    const std::uint32_t marks = bucket_marks_narrow(slots, key);
    for (unsigned j = 0; j < kBucketSlots; ++j) {
      ASSERT_EQ((marks >> j & 1) != 0, slots[j] == key) << round;
      ASSERT_EQ((marks >> (kBucketSlots + j) & 1) != 0, slots[j] == 0) << round;
    }
    if (wide_marks_supported()) {
      ASSERT_EQ(bucket_marks_wide(slots, key), marks) << round;
    }
  }
}

TEST(WideInstructions, CaughtBirdsGatherAndScatterBack) {
  std::mt19937_64 random(11);
  for (int round = 0; round < 5000; ++round) {
    const std::uint64_t birds = few_cells(random);
    const std::uint64_t caught = birds & random();
    const std::uint32_t order = gather_bits_narrow(caught, birds);
    ASSERT_LT(order, 1u << std::popcount(birds)) << round;
    ASSERT_EQ(scatter_bits_narrow(order, birds), caught) << round;
    if (fast_bit_gather()) {
      ASSERT_EQ(gather_bits_wide(caught, birds), order) << round;
      ASSERT_EQ(scatter_bits_wide(order, birds), caught) << round;
    }
  }
}

}  // namespace
}  // namespace torikago::solver
