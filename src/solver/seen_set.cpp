#include "solver/seen_set.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <utility>

namespace torikago::solver {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

SeenSet::~SeenSet() {
  release();
}

void SeenSet::release() {
  if (mapping_ != nullptr) munmap(mapping_, bytes_);
  mapping_ = nullptr;
  bytes_ = 0;
  keys_ = nullptr;
  origins_ = nullptr;
  capacity_ = 0;
}

void SeenSet::wipe() {
  std::memset(keys_, 0, capacity_ * sizeof(std::uint64_t));
  std::memset(origins_, 0, capacity_ * sizeof(std::uint32_t));
}

void SeenSet::swap(SeenSet& other) noexcept {
  std::swap(mapping_, other.mapping_);
  std::swap(bytes_, other.bytes_);
  std::swap(keys_, other.keys_);
  std::swap(origins_, other.origins_);
  std::swap(capacity_, other.capacity_);
}

void SeenSet::allocate(std::size_t count) {
  release();
  // Fresh anonymous pages are zero: every slot empty, every origin "none". Huge pages, where
  // the system grants them, spare most of the page faults and TLB misses of random probes;
  // they need the arrays to start on a huge page boundary, hence the extra page mapped.
  const std::size_t key_bytes = count * sizeof(std::uint64_t);
  const std::size_t used = key_bytes + count * sizeof(std::uint32_t);
  const std::size_t bytes = (used + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  char* aligned = reinterpret_cast<char*>((at + kHugePage - 1) / kHugePage * kHugePage);
#ifdef MADV_HUGEPAGE
  madvise(aligned, bytes - static_cast<std::size_t>(aligned - static_cast<char*>(p)),
          MADV_HUGEPAGE);  // a refusal only costs speed
#endif
  mapping_ = p;
  bytes_ = bytes;
  keys_ = reinterpret_cast<std::uint64_t*>(aligned);
  origins_ = reinterpret_cast<std::uint32_t*>(aligned + key_bytes);
  capacity_ = count;
}

}  // namespace torikago::solver
