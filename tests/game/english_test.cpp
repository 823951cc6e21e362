// The game's texts in both languages: the table itself, the layout of every screen, and
// the English screens against their golden pictures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "draw/texts.h"
#include "game/sim_run.h"
#include "game/text_layout.h"
#include "host/sim/captures.h"
#include "support/golden.h"

namespace torikago::game::testing {
namespace {

using draw::Text;

// The conversion letters of a printf format, in order ("%2d" and "%s" give "ds"). A plain
// scan: std::regex trips GCC's maybe-uninitialized warning in the sanitizer build.
std::string conversions(const char* format) {
  std::string out;
  for (const char* p = std::strchr(format, '%'); p != nullptr; p = std::strchr(p, '%')) {
    ++p;
    while (*p == '-' || *p == '.' || (*p >= '0' && *p <= '9')) ++p;
    if (*p >= 'a' && *p <= 'z') out += *p;
    if (*p != '\0') ++p;
  }
  return out;
}

// The table is indexed by its ids, and an English line takes the arguments of its
// Japanese original, in the same order and of the same kinds.
TEST(TextTable, EveryLineStandsAtItsIdAndTakesTheOriginalsArguments) {
  for (int i = 0; i < static_cast<int>(Text::kCount); ++i) {
    const draw::TextLine& line = draw::text_line(static_cast<Text>(i));
    EXPECT_EQ(static_cast<int>(line.id), i);
    EXPECT_EQ(conversions(line.en), conversions(line.ja)) << line.ja;
    EXPECT_NE(std::string(line.en), "") << line.ja;
  }
}

struct Session {
  const char* name;
  const char* records;  // nullptr: no records file
  bool pictures;
  const char* keys;
  Text shows;  // a text the session must reach
};

void PrintTo(const Session& s, std::ostream* os) {
  *os << s.name;
}

// Every screen the game shows: the menu with the targets row, a stage with its help
// column and target, the move limit and its way out, both completions, both file
// warnings, and the menu again with scores.
const std::string kOverTargetKeys = stage0_play(kStage0In20, "x");
const std::string kWithinTargetKeys = stage0_play(kStage0In16, "x");
const Session kSessions[] = {
    {"MenuAndFarewell", kFreshRecords, true, "q", Text::kTargets},
    {"MoveLimit", kFreshRecords, true,
     "0464646464646464646464646464646464646464646464646464646464646464646xbm2rm", Text::kPressBRM},
    {"OverTarget", kFreshRecords, true, kOverTargetKeys.c_str(), Text::kOverTarget},
    {"WithinTarget", "18000000000000000000", true, kWithinTargetKeys.c_str(), Text::kWithinTarget},
    {"RecordsMissing", nullptr, true, "x", Text::kPressAnyKeyWarning},
    {"PicturesMissing", kFreshRecords, false, "x", Text::kPressAnyKeyWarning},
};

class Layout : public ::testing::TestWithParam<std::tuple<Session, draw::Lang>> {};

TEST_P(Layout, NoTextRunsIntoAnotherOrOffTheScreen) {
  const auto& [session, lang] = GetParam();
  std::optional<std::string> records;
  if (session.records != nullptr) records = session.records;
  SimRun r(records, session.pictures);
  Options o;
  o.lang = lang;
  o.target = true;
  r.run(session.keys, {}, o);
  TextLayout layout;
  for (const auto& t : r.host->texts) layout.write(t.text);
  EXPECT_EQ(layout.faults, std::vector<std::string>{});
  EXPECT_EQ(count(r.console(), draw::say(lang, session.shows)), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Combine(::testing::ValuesIn(kSessions),
                                            ::testing::Values(draw::Lang::ja, draw::Lang::en)),
                         [](const auto& run) {
                           return std::string(std::get<0>(run.param).name) +
                                  (std::get<1>(run.param) == draw::Lang::en ? "_en" : "_ja");
                         });

// The checker itself: a short text half over a long one is caught, a full cover is not.
TEST(Layout, CatchesAPartialOverwriteAndARunOffTheEdge) {
  TextLayout ok;
  for (const char* t : {"\x1b[14;58H", "第 1手", "\x1b[14;55H", "やったね,上出来だ！"}) ok.write(t);
  EXPECT_TRUE(ok.faults.empty());
  TextLayout bad;
  for (const char* t : {"\x1b[14;55H", "やったね,上出来だ！", "\x1b[14;58H", "Move 1"})
    bad.write(t);
  EXPECT_EQ(bad.faults.size(), 1u);
  TextLayout off;
  for (const char* t : {"\x1b[11;58H", "この局面からはもう解けません"}) off.write(t);
  EXPECT_EQ(off.faults.size(), 1u);
}

void expect_golden(const pc98::Machine& m, const std::string& name) {
  torikago::testing::expect_golden(sim::compose_screen(m), name);
}

TEST(EnglishScreens, MenuAndStageMatchTheirGoldenPictures) {
  Options o;
  o.lang = draw::Lang::en;
  {
    SimRun r("16251931006024004007");
    r.run("", {}, o);
    ASSERT_TRUE(r.stopped_waiting());
    EXPECT_EQ(r.row(19), "Your fewest moves    16  25  19  31  **  60  24  **  40   7");
    expect_golden(*r.m, "en_menu.png");
  }
  {
    SimRun r;
    r.run("08", {}, o);
    ASSERT_TRUE(r.stopped_waiting());
    EXPECT_EQ(r.row(14), "                                                         Move  2");
    expect_golden(*r.m, "en_stage_0.png");
  }
}

}  // namespace
}  // namespace torikago::game::testing
