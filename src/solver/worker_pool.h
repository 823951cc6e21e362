#pragma once
// A fixed team of threads that run one job together and wait for each other at its end:
// one breadth-first layer of a search is a few such jobs. A lane's thread starts with the
// first job that asks for the lane and lives as long as the pool, so a job costs a wake-up
// and a barrier, not a thread start.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace torikago::solver {

class WorkerPool {
 public:
  // `lanes` workers in all, the calling thread being lane 0; 1 starts no thread at all.
  explicit WorkerPool(int lanes);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int lanes() const { return lanes_; }

  // Runs job(lane) on lanes 0 to `lanes` - 1 at once (every lane when `lanes` is 0 or more
  // than the pool has) and returns when all have finished; the other lanes sleep on. An
  // exception thrown by a job is thrown again here, after every lane has finished.
  template <typename Job>
  void run(Job& job, int lanes = 0) {
    run_erased(
        &job, [](void* j, int lane) { (*static_cast<Job*>(j))(lane); }, lanes);
  }

 private:
  using Call = void (*)(void*, int);
  // One cache line a worker: each sleeps on its own word, so that a job for few lanes
  // wakes only those.
  struct alignas(64) Wake {
    std::atomic<std::uint32_t> jobs{0};  // bumped once per job the worker takes part in
  };
  void run_erased(void* job, Call call, int lanes);
  void work(int lane);
  void call_safely(int lane);

  int lanes_;
  std::unique_ptr<Wake[]> wake_;
  std::vector<std::thread> threads_;
  void* job_ = nullptr;
  Call call_ = nullptr;
  std::atomic<int> running_{0};  // lanes other than 0 still in the current job
  std::atomic<bool> stop_{false};
  std::exception_ptr failure_;
  std::atomic<bool> failed_{false};
};

}  // namespace torikago::solver
