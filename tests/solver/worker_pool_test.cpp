// The worker pool behind the parallel search: every lane runs every job exactly once.

#include "solver/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace torikago::solver {
namespace {

// A job posted at once after construction, before the threads have even started, must
// still reach them (it once did not, and the caller waited for ever).
TEST(WorkerPool, FreshPoolsRunTheirFirstJob) {
  for (int round = 0; round < 100; ++round) {
    WorkerPool pool(4);
    std::vector<int> ran(4, 0);
    auto job = [&](int lane) { ++ran[static_cast<std::size_t>(lane)]; };
    pool.run(job);
    EXPECT_EQ(ran, std::vector<int>(4, 1)) << "round " << round;
  }
}

TEST(WorkerPool, EveryLaneRunsEveryJobOnce) {
  for (const int lanes : {1, 2, 7}) {
    WorkerPool pool(lanes);
    ASSERT_EQ(pool.lanes(), lanes);
    std::vector<int> ran(static_cast<std::size_t>(lanes), 0);
    std::atomic<int> total{0};
    for (int n = 0; n < 300; ++n) {
      auto job = [&](int lane) {
        ++ran[static_cast<std::size_t>(lane)];
        total.fetch_add(1);
      };
      pool.run(job);
    }
    EXPECT_EQ(ran, std::vector<int>(static_cast<std::size_t>(lanes), 300));
    EXPECT_EQ(total.load(), 300 * lanes);
  }
}

// A job for fewer lanes runs on those alone; the others wake for the next job for all.
TEST(WorkerPool, AJobForFewerLanesRunsOnThoseOnly) {
  WorkerPool pool(4);
  std::vector<int> ran(4, 0);
  auto job = [&](int lane) { ++ran[static_cast<std::size_t>(lane)]; };
  for (int n = 0; n < 100; ++n) pool.run(job, 2);
  EXPECT_EQ(ran, (std::vector<int>{100, 100, 0, 0}));
  pool.run(job, 1);
  pool.run(job);
  EXPECT_EQ(ran, (std::vector<int>{102, 101, 1, 1}));
}

// A pool whose jobs never ask for more than one lane starts no thread at all: on a busy
// machine the search keeps to one lane, and then has no threads to start or end.
TEST(WorkerPool, StartsALanesThreadWithItsFirstJob) {
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
  };
  const auto before = threads();
  WorkerPool pool(8);
  auto job = [](int) {};
  pool.run(job, 1);
  EXPECT_EQ(threads(), before);
  pool.run(job, 3);
  EXPECT_EQ(threads(), before + 2);
  pool.run(job);
  EXPECT_EQ(threads(), before + 7);
}

TEST(WorkerPool, PassesOnAFailureAndGoesOn) {
  WorkerPool pool(3);
  std::atomic<int> finished{0};
  auto failing = [&](int lane) {
    if (lane == 2) throw std::runtime_error("lane 2");
    finished.fetch_add(1);
  };
  EXPECT_THROW(pool.run(failing), std::runtime_error);
  EXPECT_EQ(finished.load(), 2);  // the others ran to their end
  auto fine = [&](int) { finished.fetch_add(1); };
  pool.run(fine);
  EXPECT_EQ(finished.load(), 5);
}

}  // namespace
}  // namespace torikago::solver
