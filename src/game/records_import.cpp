/*
 * Reads an import text: a first line naming its source, then one line per records file with its
 * name, a space and its digits. Each line is checked for form, then against the fewest moves its
 * stages allow, and one bad line refuses the whole import.
 */
#include "game/records_import.h"

#include "game/imported_records.h"
#include "game/stage_set.h"
#include "stages/text_lines.h"

namespace torikago::game {

RecordsImport read_records_import(const std::string& text, const FewestOf& fewest_of) {
  RecordsImport out;
  stages::TextLines lines(text);
  lines.next(out.from);
  // Files accepted from earlier lines are dropped too, so a refusal never leaves a partial import.
  const auto refuse = [&out](std::string why) {
    out.files.clear();
    out.not_open = 0;
    out.refusal = "Not imported: " + out.from + why;
    return out;
  };
  for (std::string line; lines.next(line);) {
    const std::size_t space = line.find(' ');
    ImportedFile file;
    file.name = line.substr(0, space);
    const std::string digits = space == std::string::npos ? "" : line.substr(space + 1);
    if ((file.name != kBestMovesFile && !is_pack_records_name(file.name)) ||
        digits.size() != kBestMovesBytes ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return refuse(" holds a line that is no records file: " + line.substr(0, 40));
    }
    parse_best_moves({reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()},
                     file.tesu);
    const std::optional<std::vector<int>> fewest = fewest_of(file.name);
    // Without fewest counts the records can't be checked, so the file is only counted and reading
    // goes on.
    if (!fewest) {
      ++out.not_open;
      continue;
    }
    if (const std::string why = implausible_record(file.tesu, *fewest); !why.empty()) {
      return refuse((file.name == kBestMovesFile ? "" : ", the open pack's records") +
                    std::string(": ") + why + ", which no play does.");
    }
    out.files.push_back(file);
  }
  return out;
}

}  // namespace torikago::game
