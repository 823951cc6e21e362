#pragma once
// Random numbers that are the same on every machine, compiler and standard library: the
// engine's output is fixed by the standard, but its distributions are not, so bounded
// draws are made here from the raw 64-bit words.

#include <cstdint>
#include <random>

namespace torikago::generate {

// The finaliser of SplitMix64: spreads a seed and a stream number over the engine's state.
inline std::uint64_t mix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15u;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

class RandomStream {
 public:
  // Stream `index` of `seed`: every candidate has one of its own, so candidates can be
  // made on any thread in any order and still be the same.
  RandomStream(std::uint64_t seed, std::uint64_t index) : engine_(mix64(mix64(seed) ^ index)) {}

  // Uniform in [0, n), n > 0, by rejection: no bias, and the same words give the same draw.
  std::uint32_t below(std::uint32_t n) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    for (;;) {
      const std::uint64_t x = engine_();
      if (x < limit) return static_cast<std::uint32_t>(x % n);
    }
  }
  int between(int lo, int hi) {  // inclusive
    return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1)));
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace torikago::generate
