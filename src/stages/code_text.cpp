/*
 * Converts bytes to and from unpadded base64url and sums them, one alphabet string serving both
 * directions.
 */
#include "stages/code_text.h"

namespace torikago::stages {
namespace {
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}  // namespace

int alphabet_index(char c) {
  const std::size_t i = kAlphabet.find(c);
  return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// n must not exceed the size of bytes. Bytes 1, 2 take a through 1, 3 and b through 1, 4, giving
// 0x0403.
std::uint16_t fletcher16(const std::vector<std::uint8_t>& bytes, std::size_t n) {
  unsigned a = 0, b = 0;
  for (std::size_t i = 0; i < n; ++i) {
    a = (a + bytes[i]) % 255;
    b = (b + a) % 255;
  }
  return static_cast<std::uint16_t>(b << 8 | a);
}

std::string base64url(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  unsigned bits = 0;
  int held = 0;
  for (const std::uint8_t b : bytes) {
    bits = (bits << 8) | b;
    held += 8;
    while (held >= 6) {
      held -= 6;
      out.push_back(kAlphabet[(bits >> held) & 63]);
    }
  }
  // The last 2 or 4 bits are filled up with zeros on the right: a lone 0xFF gives values 63 and
  // 48, "_w".
  if (held > 0) out.push_back(kAlphabet[(bits << (6 - held)) & 63]);
  return out;
}

bool from_base64url(std::string_view text, std::vector<std::uint8_t>& out) {
  // One character left over carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return false;
  unsigned bits = 0;
  int held = 0;
  for (const char c : text) {
    const int v = alphabet_index(c);
    if (v < 0) return false;
    bits = (bits << 6) | static_cast<unsigned>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> held));
    }
  }
  return true;
}

}  // namespace torikago::stages
