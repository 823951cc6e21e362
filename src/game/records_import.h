#pragma once
// The text of the page's "Import records", read: its first line names where it came from,
// each line after is a records file as "NAME DIGITS" (the built-in stages' file or a
// pack's, twenty digits). It is taken whole or not at all: a line that is no records
// file, or a table whose counts no play could set, refuses it, and the player is told why.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/best_moves.h"

namespace torikago::game {

struct ImportedFile {
  std::string name;
  std::int16_t tesu[kRecordCount] = {};
};

struct RecordsImport {
  std::string from;                 // the first line: the file the player chose
  std::vector<ImportedFile> files;  // to merge, in the text's order
  int not_open = 0;                 // packs' records left out: no fewest moves for them
  std::string refusal;              // non-empty: nothing is imported, and the words why
};

// The fewest moves of each stage that the records file of this name counts, or none when
// they are not known here (a pack not open).
using FewestOf = std::function<std::optional<std::vector<int>>(const std::string& name)>;

RecordsImport read_records_import(const std::string& text, const FewestOf& fewest_of);

}  // namespace torikago::game
