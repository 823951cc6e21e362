#pragma once
// The pictures as they stand in their text sources: a legend of one character per colour,
// then blocks of rows, each picture named and sized in its block header.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace torikago::pictures {

// A fault in a text source, already worded as "file:line: what is wrong" (line 0: the
// fault belongs to the file as a whole).
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(where(file, line) + what) {}

 private:
  static std::string where(const std::string& file, int line);
};

struct Picture {
  std::string name;
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> pixels;  // colour numbers, row by row
  std::string file;                  // where its block stands, for later errors
  int line = 0;                      // line of its header; row r is on line + 1 + r

  std::uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
};

struct Art {
  std::vector<Picture> pictures;  // in the order the sources give them
};

// Reads the sources in order. A legend ("colour <char> <number> <name>" lines, one per
// colour 0..15) must come before the first picture block ("picture <name> <w> <h>" and
// then exactly h rows of exactly w legend characters). Blank lines and lines starting
// with "//" between blocks are ignored.
Art read_art(const std::vector<std::string>& files);

}  // namespace torikago::pictures
