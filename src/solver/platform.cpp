#include "solver/platform.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace torikago::solver::platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

ZeroedPages::ZeroedPages(std::size_t bytes, bool huge) {
  // Fresh anonymous pages are zero. Huge pages need the memory to start on a huge page
  // boundary, hence the extra page mapped.
  const std::size_t mapped = (bytes + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | (huge ? 0 : MAP_NORESERVE), -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  char* aligned = reinterpret_cast<char*>((at + kHugePage - 1) / kHugePage * kHugePage);
#ifdef MADV_HUGEPAGE
  if (huge)
    madvise(aligned, mapped - static_cast<std::size_t>(aligned - static_cast<char*>(p)),
            MADV_HUGEPAGE);  // a refusal only costs speed
#endif
  mapping_ = p;
  mapped_ = mapped;
  aligned_ = aligned;
}

ZeroedPages::~ZeroedPages() {
  if (mapping_ != nullptr) munmap(mapping_, mapped_);
}

void ZeroedPages::swap(ZeroedPages& other) noexcept {
  std::swap(mapping_, other.mapping_);
  std::swap(mapped_, other.mapped_);
  std::swap(aligned_, other.aligned_);
}

}  // namespace torikago::solver::platform
