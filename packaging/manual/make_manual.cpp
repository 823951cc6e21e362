// Makes a manual page from its source: the page as written, with the line
// `.\" @GAME_OPTIONS@` replaced by an entry for each of the game's options, made from the
// option table that makes the programs' --help, so the page names every option they take.
//   make_manual SOURCE PAGE

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "game/option_flags.h"

namespace {

constexpr std::string_view kMarker = ".\\\" @GAME_OPTIONS@";

// Text as roff prints it: the hyphens of an option (a word that starts with one) as
// minus signs, as they are typed; a hyphen inside a word as a hyphen; a backslash as itself.
std::string roff_text(std::string_view text) {
  std::string out;
  bool in_option = false;
  char before = ' ';
  for (const char c : text) {
    const bool word_start = before == ' ' || before == '(' || before == '\n';
    if (c == '-' && word_start) in_option = true;
    if (c == ' ' || c == ')' || c == ',' || c == ';') in_option = false;
    if (c == '-' && in_option) {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
    before = c;
  }
  return out;
}

// The help as sentences: the table's lines joined, the first letter raised, a full stop.
std::string sentence(std::string_view help) {
  std::string out;
  for (const char c : help) out += c == '\n' ? ' ' : c;
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 32);
  if (!out.empty() && out.back() != '.') out += '.';
  return out;
}

std::string game_options() {
  std::string out;
  for (const torikago::game::OptionHelp& o : torikago::game::option_help()) {
    out += ".TP\n";
    if (o.values.empty()) {
      out += ".B " + roff_text("--" + std::string(o.name)) + "\n";
    } else {
      out += ".BR " + roff_text("--" + std::string(o.name)) + " \" " + roff_text(o.values) + "\"\n";
    }
    out += roff_text(sentence(o.help)) + "\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_manual SOURCE PAGE\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "make_manual: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream page;
  for (std::string line; std::getline(in, line);) {
    if (line == kMarker) {
      page << game_options();
    } else {
      page << line << '\n';
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page.str();
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_manual: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
