#include "solver/worker_pool.h"

namespace torikago::solver {
// The lanes sleep at once between jobs, with no spinning: a spinning lane holds a
// processor that a lane still at work, or another program, needs, and that costs more
// than waking a sleeper does, most of all beside busy neighbours.
// Short layers run on one lane anyway.

WorkerPool::WorkerPool(int lanes) : lanes_(lanes < 1 ? 1 : lanes) {
  threads_.reserve(static_cast<std::size_t>(lanes_ - 1));
  for (int lane = 1; lane < lanes_; ++lane) threads_.emplace_back([this, lane] { work(lane); });
}

WorkerPool::~WorkerPool() {
  stop_.store(true);
  generation_.fetch_add(1);
  generation_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::call_safely(int lane) {
  try {
    call_(job_, lane);
  } catch (...) {
    if (!failed_.exchange(true)) failure_ = std::current_exception();
  }
}

void WorkerPool::run_erased(void* job, Call call) {
  job_ = job;
  call_ = call;
  failed_.store(false);
  failure_ = nullptr;
  if (lanes_ > 1) {
    running_.store(lanes_ - 1);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
  }
  call_safely(0);
  for (int left = running_.load(std::memory_order_acquire); left != 0;
       left = running_.load(std::memory_order_acquire)) {
    running_.wait(left, std::memory_order_acquire);
  }
  if (failed_.load()) std::rethrow_exception(failure_);
}

void WorkerPool::work(int lane) {
  // The generation at construction, not whatever it is when this thread gets going: a job
  // posted before then must still be seen as new.
  std::uint32_t seen = 0;
  for (;;) {
    while (generation_.load(std::memory_order_acquire) == seen) {
      generation_.wait(seen, std::memory_order_acquire);
    }
    seen = generation_.load(std::memory_order_acquire);
    if (stop_.load()) return;
    call_safely(lane);
    if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) running_.notify_one();
  }
}

}  // namespace torikago::solver
