// The stage-pack reader and the share-code decoder: any bytes give either a pack that
// passes every check or problems and no pack; a good pack's code and text read back as
// the same pack, and its catalogue keeps to the board engine's rules.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "stages/pack_catalogue.h"
#include "stages/pack_text.h"
#include "stages/share_code.h"

using namespace torikago;

namespace {

[[noreturn]] void fail(const char* rule) {
  std::fprintf(stderr, "stage_pack_fuzz: broken rule: %s\n", rule);
  std::abort();
}

void check_good(const stages::ReadPack& read) {
  if (!read.ok()) {
    if (!read.pack.stages.empty()) fail("a pack with problems keeps no stage");
    return;
  }
  const stages::Pack& pack = read.pack;
  if (pack.stages.empty() || pack.stages.size() > stages::kMaxStages) {
    fail("a good pack has 1 to 10 stages");
  }
  std::vector<stages::Problem> problems;
  for (std::size_t s = 0; s < pack.stages.size(); ++s) {
    stages::check_stage(pack.stages[s], static_cast<int>(s), problems);
  }
  if (!problems.empty()) fail("a good pack passes every check");
  stages::Pack unnamed = pack;
  for (stages::Stage& s : unnamed.stages) s.name.clear();
  if (stages::decode_share_code(stages::encode_share_code(pack)).pack != unnamed) {
    fail("a pack's code reads back as the pack");
  }
  if (stages::read_pack_text(stages::write_pack_text(pack)).pack != pack) {
    fail("a pack's text reads back as the pack");
  }
  board::Catalogue c;
  stages::fill_catalogue(pack, c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_good(stages::read_pack_text(text));
  check_good(stages::decode_share_code(text));
  return 0;
}
