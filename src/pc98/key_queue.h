#pragma once
// The keyboard: bytes 0..255 typed ahead and read in order; nothing empties it.

#include <cstdint>
#include <deque>

namespace torikago::pc98 {

class KeyQueue {
 public:
  void push(std::uint8_t key) { keys_.push_back(key); }
  bool empty() const { return keys_.empty(); }
  std::uint8_t pop() {
    std::uint8_t k = keys_.front();
    keys_.pop_front();
    return k;
  }

 private:
  std::deque<std::uint8_t> keys_;
};

}  // namespace torikago::pc98
