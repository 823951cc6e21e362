#pragma once
// The picture record the game's putimage reads: w - 1 and h - 1 as little-endian 16-bit
// words, then per pixel row four plane rows (colour bits 3, 2, 1, 0) of ceil(w / 8)
// bytes, bit 7 leftmost, then two spare bytes.

#include <cstdint>
#include <vector>

#include "art.h"

namespace torikago::pictures {

void append_record(const Picture& p, std::vector<std::uint8_t>& out);

// Reads the record starting at `at` back into colour numbers; the contact sheet is drawn
// from these, so it shows what the file holds. Returns the offset after the record.
size_t read_record(const std::vector<std::uint8_t>& file, size_t at, Picture& p);

}  // namespace torikago::pictures
