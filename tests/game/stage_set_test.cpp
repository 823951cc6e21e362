// A pack's records file: the name its set gives it, and the names that are no pack's.

#include "game/stage_set.h"

#include <gtest/gtest.h>

#include "board/catalogue.h"
#include "game/best_moves.h"
#include "stages/pack_catalogue.h"

namespace torikago::game {
namespace {

TEST(PackRecordsName, IsTheNameAPacksSetGivesAndNoOther) {
  const StageSet set = stage_set_of(stages::pack_of_catalogue(board::builtin_catalogue()));
  EXPECT_TRUE(is_pack_records_name(set.records)) << set.records;
  const struct {
    const char* name;
    bool pack;
  } cases[] = {
      {"stages/0123456789abcdef.DTA", true},
      {kBestMovesFile, false},
      {"stages/daily-2027-01-01.DTA", false},
      {"stages/0123456789ABCDEF.DTA", false},   // the id is lower-case hex
      {"stages/0123456789abcde.DTA", false},    // one digit short
      {"stages/0123456789abcdef0.DTA", false},  // one too many
      {"stages/0123456789abcdef.TXT", false},
      {"stagex/0123456789abcdef.DTA", false},
      {"stages\\0123456789abcdef.DTA", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_pack_records_name(c.name), c.pack) << c.name;
}

}  // namespace
}  // namespace torikago::game
