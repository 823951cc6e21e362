#pragma once
// Decoding UTF-8 one byte at a time, for text that arrives in pieces.

#include <cstdint>
#include <string>

namespace torikago::pc98 {

class Utf8Decoder {
 public:
  // Feeds one byte; returns true when a character is complete and stores it in ch.
  // A sequence cut short is dropped; a byte that cannot start one gives U+FFFD.
  bool feed(std::uint8_t byte, char32_t& ch);

 private:
  char32_t code_ = 0;
  int needed_ = 0;  // continuation bytes still to come
};

// Appends the UTF-8 form of ch.
void append_utf8(std::string& out, char32_t ch);

}  // namespace torikago::pc98
