// Turns the text art into the game's picture file, and draws a contact sheet to review
// the art by.
//
//   make_pictures --out PICTURE_FILE [--sheet contact_sheet.png] SOURCE...

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "art.h"
#include "record.h"
#include "roles.h"
#include "sheet.h"

namespace pics = torikago::pictures;

namespace {

int usage() {
  std::cerr << "usage: make_pictures --out FILE.DTA [--sheet FILE.png] SOURCE...\n";
  return 2;
}

// Writes beside the target and renames, so a failed run never leaves a half file that a
// later build would take for a good one.
void write_file(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  const std::string part = file + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(file + ": cannot be written");
  }
  std::filesystem::rename(part, file);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, sheet;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--out" || a == "--sheet") && i + 1 < argc)
      (a == "--out" ? out : sheet) = argv[++i];
    else if (a.rfind("--", 0) == 0)
      return usage();
    else
      sources.push_back(a);
  }
  if (out.empty() || sources.empty()) return usage();
  try {
    const auto ordered = pics::order_for_file(pics::read_art(sources), sources.back());
    std::vector<std::uint8_t> bytes;
    for (const auto& p : ordered) pics::append_record(p, bytes);
    write_file(out, bytes);
    if (!sheet.empty()) {
      std::vector<pics::Picture> back(ordered.size());
      size_t at = 0;
      for (size_t i = 0; i < ordered.size(); ++i) {
        at = pics::read_record(bytes, at, back[i]);
        back[i].name = ordered[i].name;
      }
      pics::write_contact_sheet(back, bytes, sheet);
    }
  } catch (const std::exception& e) {
    std::cerr << "make_pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
