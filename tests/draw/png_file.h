#pragma once
// 640 x 400 RGB screens to and from PNG files, for the golden screens.

#include <cstdint>
#include <string>
#include <vector>

namespace torikago::draw::testing {

// Pixels as 0xRRGGBB, row by row.
bool write_png(const std::string& path, const std::vector<std::uint32_t>& rgb, int w, int h);
// Empty when the file is missing or not a w x h PNG.
std::vector<std::uint32_t> read_png(const std::string& path, int w, int h);

}  // namespace torikago::draw::testing
