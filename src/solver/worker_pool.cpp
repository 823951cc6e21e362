#include "solver/worker_pool.h"

namespace torikago::solver {
// The lanes sleep at once between jobs, with no spinning: a spinning lane holds a
// processor that a lane still at work, or another program, needs, and that costs more
// than waking a sleeper does, most of all beside busy neighbours.

// A lane's thread starts with the first job that asks for the lane: a search whose layers
// never need it (small ones, or a busy machine) starts none, and has none to end.
WorkerPool::WorkerPool(int lanes)
    : lanes_(lanes < 1 ? 1 : lanes),
      wake_(std::make_unique<Wake[]>(static_cast<std::size_t>(lanes_))) {
  threads_.reserve(static_cast<std::size_t>(lanes_ - 1));
}

WorkerPool::~WorkerPool() {
  stop_.store(true);
  for (int lane = 1; lane <= static_cast<int>(threads_.size()); ++lane) {
    wake_[static_cast<std::size_t>(lane)].jobs.fetch_add(1);
    wake_[static_cast<std::size_t>(lane)].jobs.notify_one();
  }
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::call_safely(int lane) {
  try {
    call_(job_, lane);
  } catch (...) {
    if (!failed_.exchange(true)) failure_ = std::current_exception();
  }
}

void WorkerPool::run_erased(void* job, Call call, int lanes) {
  if (lanes <= 0 || lanes > lanes_) lanes = lanes_;
  job_ = job;
  call_ = call;
  failed_.store(false);
  failure_ = nullptr;
  for (int lane = static_cast<int>(threads_.size()) + 1; lane < lanes; ++lane)
    threads_.emplace_back([this, lane] { work(lane); });
  if (lanes > 1) {
    running_.store(lanes - 1);
    for (int lane = 1; lane < lanes; ++lane) {
      wake_[static_cast<std::size_t>(lane)].jobs.fetch_add(1, std::memory_order_release);
      wake_[static_cast<std::size_t>(lane)].jobs.notify_one();
    }
  }
  call_safely(0);
  for (int left = running_.load(std::memory_order_acquire); left != 0;
       left = running_.load(std::memory_order_acquire)) {
    running_.wait(left, std::memory_order_acquire);
  }
  if (failed_.load()) std::rethrow_exception(failure_);
}

void WorkerPool::work(int lane) {
  // Jobs counted from construction, not from whenever this thread gets going: a job posted
  // before then must still be seen as new.
  std::atomic<std::uint32_t>& jobs = wake_[static_cast<std::size_t>(lane)].jobs;
  std::uint32_t seen = 0;
  for (;;) {
    while (jobs.load(std::memory_order_acquire) == seen) jobs.wait(seen, std::memory_order_acquire);
    ++seen;  // one job at a time: the next is posted only once this one has been reported
    if (stop_.load()) return;
    call_safely(lane);
    if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) running_.notify_one();
  }
}

}  // namespace torikago::solver
