// The page's "Import records" text, read: any text is taken whole or refused whole. Taken,
// each line after the first is a records file of the built-in stages or of a pack, each of
// its counts one a play could set (0, or from the stage's fewest moves to the move limit),
// and a pack whose stages are not known here is left out and counted; refused, nothing is
// taken and the player is told where the text came from.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "game/imported_records.h"
#include "game/records_import.h"
#include "game/stage_set.h"

using namespace torikago;

namespace {

[[noreturn]] void fail(const char* rule) {
  std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
  std::abort();
}

// The built-in stages' fewest moves; a pack's are known for some names (as for the pack
// open on the page): of those whose id's last digit is even, with as many stages as its
// first digit says.
std::optional<std::vector<int>> fewest_of(const std::string& name) {
  if (name == game::kBestMovesFile) {
    return std::vector<int>(game::kBuiltinFewest.begin(), game::kBuiltinFewest.end());
  }
  const std::size_t id = name.find('/') + 1;
  if (name.size() < id + 16 || (name[id + 15] & 1) != 0) return std::nullopt;
  return std::vector<int>(1 + name[id] % 10, 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const game::RecordsImport read = game::read_records_import(text, fewest_of);
  const std::string from = text.substr(0, text.find('\n'));
  if (read.from != from) fail("the first line says where the records came from");
  if (!read.refusal.empty()) {
    if (!read.files.empty() || read.not_open != 0) fail("a refused text imports nothing");
    if (read.refusal.rfind("Not imported: " + from, 0) != 0) fail("a refusal names the file");
    return 0;
  }
  std::size_t lines = 0;
  for (std::size_t at = from.size() + 1; at < text.size(); ++lines) {
    const std::size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  if (read.files.size() + static_cast<std::size_t>(read.not_open) != lines) {
    fail("every line is a records file, imported or left out");
  }
  for (const game::ImportedFile& f : read.files) {
    if (f.name != game::kBestMovesFile && !game::is_pack_records_name(f.name)) {
      fail("only a records file's name is imported");
    }
    const std::vector<int> fewest = *fewest_of(f.name);
    for (std::size_t i = 0; i < game::kRecordCount; ++i) {
      const int n = f.tesu[i];
      if (n == 0) continue;
      if (i >= fewest.size() || n < fewest[i] || n > board::kMoveLimit) {
        fail("every count imported is one a play could set");
      }
    }
  }
  return 0;
}
