/*
 * Turns UTF-8 bytes into code points and code points back into bytes. The decoder carries the bits
 * gathered so far and the number of continuation bytes still due from one call to the next, so a
 * character may be split between reads.
 */
#include "pc98/utf8.h"

namespace torikago::pc98 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

bool Utf8Decoder::feed(std::uint8_t byte, char32_t& ch) {
  if (needed_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      // Six more bits join at the low end: E3 81 82 goes from 3 to 0xC1 to 0x3042.
      code_ = code_ << 6 | (byte & 0x3F);
      if (--needed_ == 0) {
        ch = code_;
        return true;
      }
      return false;
    }
    // The sequence broke off: it is dropped and this byte is read afresh, so a
    // character that follows is not lost.
    needed_ = 0;
  }
  if (byte < 0x80) {
    ch = byte;
    return true;
  }
  if ((byte & 0xE0) == 0xC0) {
    code_ = byte & 0x1F;
    needed_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    code_ = byte & 0x0F;
    needed_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    code_ = byte & 0x07;
    needed_ = 3;
  } else {
    // A stray continuation byte, or F8 and above, is answered at once and leaves no sequence open.
    ch = kReplacement;
    return true;
  }
  return false;
}

void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | ch >> 6);
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | ch >> 12);
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ch >> 18);
    out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace torikago::pc98
