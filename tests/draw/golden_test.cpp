// Each stage's screen right after set-up, drawn with the real picture file, compared
// pixel for pixel with tests/golden/stage_<n>.png (graphics only: the help texts belong
// to the text plane and its font).
//
// The goldens follow the art in data/pictures; rewriting them (support/golden.h) also
// writes docs/stage_screens/stage_<n>.png, the same screens with the help texts, for
// review before committing.

#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/rules.h"
#include "draw/draw_fixture.h"
#include "draw/in_folder.h"
#include "draw/load_pictures.h"
#include "draw/screen_view.h"
#include "host/sim/captures.h"
#include "pc98/graphics_memory.h"

namespace torikago::draw::testing {
namespace {

// The source and build trees, as every test is told through the environment.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

class GoldenStage : public DrawFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GoldenStage, MatchesItsPicture) {
  const int stage = GetParam();
  Pictures p;
  {
    InFolder in(std::filesystem::path(env("TORIKAGO_BUILD")) / "data");
    ASSERT_EQ(hitaru1(d, p, Texts(m, Lang::ja)), 1) << m.text.dump();
  }
  hida(d, p);
  ue(d, p);
  board::Catalogue c;
  board::data_yomi(c);
  board::Board b;
  board::hokosettei(b);
  b.men = static_cast<std::int16_t>(stage);
  ScreenView view(d, p);
  d.cleardevice();
  board::syoki(b, c, view);

  // The graphics alone, in palette colours.
  sim::Image screen{pc98::kScreenWidth, pc98::kScreenHeight, {}};
  for (int y = 0; y < pc98::kScreenHeight; ++y)
    for (int x = 0; x < pc98::kScreenWidth; ++x) screen.rgb.push_back(pc98::palette_rgb(px(x, y)));
  const std::string name = "stage_" + std::to_string(stage) + ".png";
  if (torikago::testing::regenerating_golden()) {
    const auto doc = torikago::testing::source_path("docs/stage_screens") / name;
    ASSERT_EQ(sim::write_png(sim::compose_screen(m), doc.string()), "");
  }
  torikago::testing::expect_golden(screen, name);
}

INSTANTIATE_TEST_SUITE_P(Stages, GoldenStage, ::testing::Range(0, 10));

}  // namespace
}  // namespace torikago::draw::testing
