/*
 * Packs stages into a short text code and unpacks them again. The bytes are a version, a stage
 * count, then for each stage its width, height, target and inner cells at two bits each, with a
 * two-byte check sum last, all written as base64url. The border is not stored: decoding starts
 * from a map full of walls and fills in the inside. Decoding compares the sum before it reads any
 * stage, and passes the finished maps to check_stage.
 */
#include "stages/share_code.h"

#include <cstdint>
#include <vector>

#include "stages/code_text.h"

namespace torikago::stages {
namespace {

// A cell's index here is its two-bit value in the code, so another order would change what
// existing codes mean.
constexpr char kCells[4] = {'#', ' ', '+', '*'};

int cell_code(char c) {
  for (int i = 0; i < 4; ++i) {
    if (kCells[i] == c) return i;
  }
  // Any other character is written as a wall.
  return 0;
}

ReadPack damaged(std::string what) {
  ReadPack out;
  out.problems.push_back({-1, 0, 0, -1, -1, std::move(what)});
  return out;
}

}  // namespace

std::string share_code_in(std::string_view text) {
  constexpr std::string_view kLinkPart = "stages=";
  if (const std::size_t at = text.find(kLinkPart); at != std::string_view::npos) {
    // "stages=" counts only at the start or after '#' or a space; elsewhere the text is kept
    // whole.
    const bool whole_word = at == 0 || text[at - 1] == '#' || text[at - 1] == ' ';
    if (whole_word) text.remove_prefix(at + kLinkPart.size());
  }
  std::string code;
  for (const char c : text) {
    // White space is dropped throughout, so a code broken over several lines is joined again.
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    code.push_back(c);
  }
  while (!code.empty() && code.back() == '=') code.pop_back();
  for (const char c : code) {
    // One foreign character makes the whole result empty.
    if (alphabet_index(c) < 0) return {};
  }
  return code;
}

// Nothing is stripped here, so a code with spaces or padding fails until share_code_in has cleaned
// it.
bool looks_like_share_code(std::string_view text) {
  if (text.empty() || text.size() > kMaxCodeChars) return false;
  for (const char c : text) {
    if (alphabet_index(c) < 0) return false;
  }
  return true;
}

std::string encode_share_code(const Pack& pack) {
  std::vector<std::uint8_t> bytes{kCodeVersion, static_cast<std::uint8_t>(pack.stages.size())};
  for (const Stage& s : pack.stages) {
    // Width, height and target get one byte each, so each must be at most 255 to be read back
    // unchanged.
    bytes.push_back(static_cast<std::uint8_t>(s.width()));
    bytes.push_back(static_cast<std::uint8_t>(s.height()));
    bytes.push_back(static_cast<std::uint8_t>(s.target));
    unsigned bits = 0;
    int held = 0;
    for (int y = 1; y + 1 < s.height(); ++y) {
      for (int x = 1; x + 1 < s.width(); ++x) {
        // Earlier cells move up, so the first of four ends in the top two bits.
        bits = (bits << 2) | static_cast<unsigned>(cell_code(
                                 s.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
        held += 2;
        if (held == 8) {
          bytes.push_back(static_cast<std::uint8_t>(bits));
          bits = 0;
          held = 0;
        }
      }
    }
    // A partly filled last byte is shifted to the top, where the decoder looks first: a 3 x 3
    // stage whose one inner cell is '*' gives 3 << 6 = 192. The next stage starts on a new byte.
    if (held > 0) bytes.push_back(static_cast<std::uint8_t>(bits << (8 - held)));
  }
  const std::uint16_t sum = fletcher16(bytes, bytes.size());
  bytes.push_back(static_cast<std::uint8_t>(sum >> 8));
  bytes.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  return base64url(bytes);
}

ReadPack decode_share_code(std::string_view code) {
  if (code.empty()) return damaged("the stage code is empty");
  if (code.size() > kMaxCodeChars) return damaged("this is too long for a stage code");
  std::vector<std::uint8_t> bytes;
  // Four bytes are the least: version, count and the two of the sum.
  if (!from_base64url(code, bytes) || bytes.size() < 4) {
    return damaged("this is not a stage code (or it was cut short)");
  }
  // Tested before the sum, so that a later version gets its own message.
  if (bytes[0] > kCodeVersion) {
    return damaged("this stage code is of version " + std::to_string(bytes[0]) +
                   ", made by a later torikago; this one reads version " +
                   std::to_string(kCodeVersion));
  }
  const std::size_t body = bytes.size() - 2;
  const auto sum = static_cast<std::uint16_t>(bytes[body] << 8 | bytes[body + 1]);
  if (bytes[0] == 0 || fletcher16(bytes, body) != sum) {
    return damaged("the stage code is damaged (its check sum does not match)");
  }
  const int count = bytes[1];
  if (count < 1 || count > kMaxStages) {
    return damaged("the stage code holds " + std::to_string(count) + " stages; a pack has 1 to " +
                   std::to_string(kMaxStages));
  }
  ReadPack out;
  std::size_t at = 2;
  for (int s = 0; s < count; ++s) {
    if (at + 3 > body) return damaged("the stage code is damaged (it ends inside a stage)");
    const int width = bytes[at], height = bytes[at + 1];
    Stage stage;
    stage.target = bytes[at + 2];
    at += 3;
    // These bounds must come before the arithmetic below: a width of 2 would make the divisor
    // width - 2 zero.
    if (width < kMinSide || height < kMinSide || width > kMaxWidth || height > kMaxHeight) {
      return damaged("stage " + std::to_string(s) + " of the code is " + std::to_string(width) +
                     " x " + std::to_string(height) + " cells; stages are 3 x 3 to " +
                     std::to_string(kMaxWidth) + " x " + std::to_string(kMaxHeight));
    }
    const std::size_t inner = static_cast<std::size_t>((width - 2) * (height - 2));
    // Rounds up to whole bytes: 13 x 14 has 11 x 12 = 132 inner cells, 264 bits, so 33 bytes.
    const std::size_t need = (inner * 2 + 7) / 8;
    if (at + need > body) return damaged("the stage code is damaged (it ends inside a stage)");
    stage.rows.assign(static_cast<std::size_t>(height),
                      std::string(static_cast<std::size_t>(width), '#'));
    for (std::size_t i = 0; i < inner; ++i) {
      // Four cells to a byte, at shifts 6, 4, 2 and 0.
      const int bit = 6 - static_cast<int>(i % 4) * 2;
      const int v = (bytes[at + i / 4] >> bit) & 3;
      // With width 13 a row has 11 inner cells, so i = 12 lands at y = 2, x = 2.
      const std::size_t y = 1 + i / static_cast<std::size_t>(width - 2);
      const std::size_t x = 1 + i % static_cast<std::size_t>(width - 2);
      stage.rows[y][x] = kCells[v];
    }
    at += need;
    out.pack.stages.push_back(std::move(stage));
  }
  // The stages must use up the body exactly.
  if (at != body) return damaged("the stage code is damaged (bytes after its last stage)");
  for (int s = 0; s < count; ++s) {
    check_stage(out.pack.stages[static_cast<std::size_t>(s)], s, out.problems);
  }
  if (!out.problems.empty()) out.pack = {};
  return out;
}

}  // namespace torikago::stages
