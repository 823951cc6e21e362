#pragma once
// A growing array of plain values in the solver's huge pages: the searches' lists of a
// million nodes and more would otherwise fault their memory in one small page at a time.
// Room is reserved up front and costs nothing until it is written; growing past it copies
// into a larger reservation, as a vector does.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "solver/platform.h"

namespace torikago::solver {

template <typename T>
class PageArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  // `huge`: in huge pages (see ZeroedPages).
  explicit PageArray(bool huge = true) : huge_(huge) {}
  PageArray(const PageArray&) = delete;
  PageArray& operator=(const PageArray&) = delete;
  PageArray(PageArray&& other) noexcept { swap(other); }
  PageArray& operator=(PageArray&& other) noexcept {
    swap(other);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return items_; }
  const T* data() const { return items_; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T* begin() { return items_; }
  T* end() { return items_ + size_; }
  const T* begin() const { return items_; }
  const T* end() const { return items_ + size_; }

  void reserve(std::size_t count) {
    if (count <= capacity_) return;
    platform::ZeroedPages bigger(count * sizeof(T), huge_);
    if (size_ != 0) std::memcpy(bigger.data(), items_, size_ * sizeof(T));
    pages_ = std::move(bigger);
    items_ = reinterpret_cast<T*>(pages_.data());
    capacity_ = count;
  }
  // Room for `count` in all, growing at least twofold when it grows.
  void make_room(std::size_t count) {
    if (count > capacity_) reserve(std::max(count, 2 * capacity_));
  }
  void push_back(const T& value) {
    if (size_ == capacity_) reserve(capacity_ < 1024 ? 1024 : 2 * capacity_);
    items_[size_++] = value;
  }
  // Elements past the old size hold whatever was last written there (zero on fresh pages):
  // the callers fill them.
  void resize(std::size_t count) {
    make_room(count);
    size_ = count;
  }
  void clear() { size_ = 0; }
  void swap(PageArray& other) noexcept {
    pages_.swap(other.pages_);
    std::swap(items_, other.items_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(huge_, other.huge_);
  }

 private:
  platform::ZeroedPages pages_;
  T* items_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool huge_ = true;
};

}  // namespace torikago::solver
