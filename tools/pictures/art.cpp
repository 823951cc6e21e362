/*
 * Parses the text pictures line by line into colour numbers, stopping at the first fault with a
 * SourceError. read_art passes one Legend and one Art through read_file for each source, so a
 * legend given in the first file serves the later ones too. Colour lines fill the legend until the
 * first picture header, which demands all sixteen colours and closes it; from then on each row
 * character is looked up there.
 */
#include "art.h"

#include <array>
#include <fstream>
#include <sstream>

namespace torikago::pictures {

std::string SourceError::where(const std::string& file, int line) {
  std::string s = file;
  if (line > 0) s.append(":").append(std::to_string(line));
  return s.append(": ");
}

namespace {

constexpr int kColours = 16;
constexpr int kMaxSide = 256;  // far beyond any picture; keeps a typo from eating memory

// Here colour_of finds the colour of a row character, while given records which numbers are taken.
// Together they keep characters and colours one to one.
struct Legend {
  std::array<int, 256> colour_of;  // -1: not in the legend
  std::array<bool, kColours> given{};
  bool complete = false;
  Legend() { colour_of.fill(-1); }
};

// Reads the character and the number; whatever follows them on the line is not looked at. Both
// duplicate checks come before either table is changed.
void read_colour(std::istringstream& words, Legend& legend, const std::string& file, int line) {
  std::string ch;
  int number = -1;
  if (!(words >> ch >> number) || ch.size() != 1)
    throw SourceError(file, line, "expected \"colour <one character> <0..15> <name>\"");
  if (number < 0 || number >= kColours)
    throw SourceError(file, line, "colour number " + std::to_string(number) + " is not 0..15");
  // A plain char may be negative, so the cast keeps the index within 0..255.
  const auto c = static_cast<unsigned char>(ch[0]);
  if (legend.colour_of[c] >= 0)
    throw SourceError(file, line, "legend character '" + ch + "' is given twice");
  if (legend.given[number])
    throw SourceError(file, line, "colour " + std::to_string(number) + " is given twice");
  legend.colour_of[c] = number;
  legend.given[number] = true;
}

// Does its search until it first succeeds, then returns at once for later pictures. The lowest
// missing number is the one reported.
void check_legend_complete(Legend& legend, const std::string& file, int line) {
  if (legend.complete) return;
  for (int n = 0; n < kColours; ++n)
    if (!legend.given[n])
      throw SourceError(file, line, "the legend has no character for colour " + std::to_string(n));
  legend.complete = true;
}

void read_file(const std::string& file, Legend& legend, Art& art) {
  std::ifstream in(file);
  if (!in) throw SourceError(file, 0, "cannot be read");
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream words(text);
    std::string keyword;
    if (!(words >> keyword) || keyword.rfind("//", 0) == 0) continue;
    if (keyword == "colour") {
      if (!art.pictures.empty() || legend.complete)
        throw SourceError(file, line, "the legend must come before the first picture");
      read_colour(words, legend, file, line);
      continue;
    }
    if (keyword != "picture")
      throw SourceError(file, line,
                        "expected \"colour\" or \"picture\", found \"" + keyword + "\"");
    check_legend_complete(legend, file, line);
    Picture p;
    p.file = file;
    p.line = line;
    std::string rest;
    // The second read has to fail: a word left over after the height makes the header wrong.
    if (!(words >> p.name >> p.w >> p.h) || (words >> rest))
      throw SourceError(file, line, "expected \"picture <name> <width> <height>\"");
    // Checked before the product below, which is then at most 256 * 256 = 65536.
    if (p.w < 1 || p.h < 1 || p.w > kMaxSide || p.h > kMaxSide)
      throw SourceError(file, line,
                        p.name + ": size " + std::to_string(p.w) + " x " + std::to_string(p.h) +
                            " is out of range");
    p.pixels.reserve(static_cast<size_t>(p.w * p.h));
    // Rows are taken as they stand: a blank line or one starting with "//" counts as a row here
    // and must have the full width.
    for (int r = 0; r < p.h; ++r) {
      if (!std::getline(in, text))
        throw SourceError(file, p.line,
                          p.name + " needs " + std::to_string(p.h) + " rows, the file ends after " +
                              std::to_string(r));
      ++line;
      // A CRLF file leaves a carriage return on the line, which would make the row one character
      // too wide.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (static_cast<int>(text.size()) != p.w)
        throw SourceError(file, line,
                          p.name + " row " + std::to_string(r) + " is " +
                              std::to_string(text.size()) + " characters wide, the picture is " +
                              std::to_string(p.w));
      for (int x = 0; x < p.w; ++x) {
        const int colour = legend.colour_of[static_cast<unsigned char>(text[x])];
        if (colour < 0)
          throw SourceError(file, line,
                            p.name + " column " + std::to_string(x) + ": character '" + text[x] +
                                "' is not in the legend");
        p.pixels.push_back(static_cast<std::uint8_t>(colour));
      }
    }
    art.pictures.push_back(std::move(p));
  }
}

}  // namespace

Art read_art(const std::vector<std::string>& files) {
  Legend legend;
  Art art;
  for (const auto& f : files) read_file(f, legend, art);
  if (!legend.complete && !files.empty()) check_legend_complete(legend, files.back(), 0);
  return art;
}

}  // namespace torikago::pictures
