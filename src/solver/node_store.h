#pragma once
// Every node of a search in discovery order, in fixed-size chunks: growing never copies
// what is stored, and the chunks are kept for the next search.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/state_code.h"

namespace torikago::solver {

class NodeStore {
 public:
  void clear() { size_ = 0; }
  std::uint32_t size() const { return size_; }
  const Node& operator[](std::uint32_t i) const { return chunks_[i >> kBits][i & kMask]; }
  void push_back(const Node& node) {
    if ((size_ >> kBits) == chunks_.size())
      chunks_.push_back(
          std::unique_ptr<Node[]>(new Node[kChunk]));  // left unset, as it is overwritten
    chunks_[size_ >> kBits][size_ & kMask] = node;
    ++size_;
  }

 private:
  static constexpr int kBits = 16;
  static constexpr std::uint32_t kChunk = std::uint32_t{1} << kBits;
  static constexpr std::uint32_t kMask = kChunk - 1;
  std::vector<std::unique_ptr<Node[]>> chunks_;
  std::uint32_t size_ = 0;
};

}  // namespace torikago::solver
