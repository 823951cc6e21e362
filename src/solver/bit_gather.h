#pragma once
// Gathering the bits of one set at the places of another (which of the birds are caught)
// and scattering them back: a loop over the bits anywhere, one instruction (pext, pdep) on
// processors that do it quickly.

#include <bit>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#define TORIKAGO_BIT_GATHER 1
#else
#define TORIKAGO_BIT_GATHER 0
#endif

namespace torikago::solver {

// Bit n of the result: the n-th lowest bit of `places` is set in `set` (set within places).
inline std::uint32_t gather_bits_narrow(std::uint64_t set, std::uint64_t places) {
  std::uint32_t out = 0;
  for (std::uint64_t rest = set; rest != 0; rest &= rest - 1)
    out |= 1u << std::popcount(places & ((rest & -rest) - 1));
  return out;
}

// The n-th lowest bit of `places` for each bit n of `bits`.
inline std::uint64_t scatter_bits_narrow(std::uint32_t bits, std::uint64_t places) {
  std::uint64_t out = 0;
  for (std::uint64_t rest = places; rest != 0 && bits != 0; rest &= rest - 1, bits >>= 1)
    if (bits & 1) out |= rest & -rest;
  return out;
}

#if TORIKAGO_BIT_GATHER
// Inlined into the searches' builds for processors with these instructions; elsewhere a
// call made only where fast_bit_gather() holds.
[[gnu::target("bmi2")]] inline std::uint32_t gather_bits_wide(std::uint64_t set,
                                                              std::uint64_t places) {
  return static_cast<std::uint32_t>(_pext_u64(set, places));
}
[[gnu::target("bmi2")]] inline std::uint64_t scatter_bits_wide(std::uint32_t bits,
                                                               std::uint64_t places) {
  return _pdep_u64(bits, places);
}
// The older processors that have the instructions take a step per bit in microcode.
inline bool fast_bit_gather() {
  return __builtin_cpu_supports("bmi2") && !__builtin_cpu_is("znver1") &&
         !__builtin_cpu_is("znver2");
}
#else
inline std::uint32_t gather_bits_wide(std::uint64_t set, std::uint64_t places) {
  return gather_bits_narrow(set, places);
}
inline std::uint64_t scatter_bits_wide(std::uint32_t bits, std::uint64_t places) {
  return scatter_bits_narrow(bits, places);
}
inline bool fast_bit_gather() {
  return false;
}
#endif

}  // namespace torikago::solver
