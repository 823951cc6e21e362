#pragma once
// What the solver asks of the system beyond standard C++, in one place: zeroed memory in
// huge pages for the position set, and the processor's population count where the
// baseline lacks it.

#include <cstddef>

namespace torikago::solver::platform {

// `bytes` of zeroed memory starting on a huge page boundary, in huge pages where the
// system grants them (they spare most of the page faults and TLB misses of random probes).
// Without `huge`, in small pages that are taken only as they are written, and no memory is
// set aside for what is never written: room reserved generously costs only what is used.
// Throws std::bad_alloc.
class ZeroedPages {
 public:
  ZeroedPages() = default;
  explicit ZeroedPages(std::size_t bytes, bool huge = true);
  ~ZeroedPages();
  ZeroedPages(const ZeroedPages&) = delete;
  ZeroedPages& operator=(const ZeroedPages&) = delete;
  ZeroedPages(ZeroedPages&& other) noexcept { swap(other); }
  ZeroedPages& operator=(ZeroedPages&& other) noexcept {
    swap(other);
    return *this;
  }
  void swap(ZeroedPages& other) noexcept;

  char* data() const { return aligned_; }

 private:
  void* mapping_ = nullptr;
  std::size_t mapped_ = 0;
  char* aligned_ = nullptr;
};

}  // namespace torikago::solver::platform

// On a function that counts bits: the loader picks the build made for the processor's
// population count instruction wherever it has one (the x86-64 baseline lacks it), and one
// for the newer processors' bit instructions and wide compares (x86-64-v3) where they are.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TORIKAGO_WITH_POPCNT [[gnu::target_clones("arch=x86-64-v3", "popcnt", "default")]]
#else
#define TORIKAGO_WITH_POPCNT
#endif
