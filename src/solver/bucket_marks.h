#pragma once
// One bucket of the position set looked at whole: which of its eight slots hold a key and
// which are empty, as two bytes of marks. Where the processor compares four keys at once
// (AVX2), a bucket takes four instructions instead of sixteen compares.

#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define TORIKAGO_WIDE_MARKS 1
#else
#define TORIKAGO_WIDE_MARKS 0
#endif

namespace torikago::solver {

inline constexpr unsigned kBucketSlots = 8;  // one cache line of 64-bit keys

// Bit j: slot j holds `key`; bit 8 + j: slot j is empty (0).
inline std::uint32_t bucket_marks_narrow(const std::uint64_t* slots, std::uint64_t key) {
  std::uint32_t marks = 0;
  for (unsigned j = 0; j < kBucketSlots; ++j) {
    marks |= static_cast<std::uint32_t>(slots[j] == key) << j;
    marks |= static_cast<std::uint32_t>(slots[j] == 0) << (kBucketSlots + j);
  }
  return marks;
}

#if TORIKAGO_WIDE_MARKS
// The same for a bucket on a 64-byte boundary, on a processor with AVX2 only. Inlined into
// the searches' builds for such processors; elsewhere a call that is never made.
[[gnu::target("avx2")]] inline std::uint32_t bucket_marks_wide(const std::uint64_t* slots,
                                                               std::uint64_t key) {
  const __m256i low = _mm256_load_si256(reinterpret_cast<const __m256i*>(slots));
  const __m256i high = _mm256_load_si256(reinterpret_cast<const __m256i*>(slots + 4));
  const __m256i k = _mm256_set1_epi64x(static_cast<long long>(key));
  const __m256i zero = _mm256_setzero_si256();
  const auto low_key = _mm256_castsi256_pd(_mm256_cmpeq_epi64(low, k));
  const auto high_key = _mm256_castsi256_pd(_mm256_cmpeq_epi64(high, k));
  const auto low_empty = _mm256_castsi256_pd(_mm256_cmpeq_epi64(low, zero));
  const auto high_empty = _mm256_castsi256_pd(_mm256_cmpeq_epi64(high, zero));
  return static_cast<std::uint32_t>(
      _mm256_movemask_pd(low_key) | _mm256_movemask_pd(high_key) << 4 |
      _mm256_movemask_pd(low_empty) << 8 | _mm256_movemask_pd(high_empty) << 12);
}

inline bool wide_marks_supported() {
  return __builtin_cpu_supports("avx2");
}
#else
inline std::uint32_t bucket_marks_wide(const std::uint64_t* slots, std::uint64_t key) {
  return bucket_marks_narrow(slots, key);
}
inline bool wide_marks_supported() {
  return false;
}
#endif

}  // namespace torikago::solver
