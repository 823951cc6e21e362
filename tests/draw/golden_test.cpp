// Each stage's screen right after set-up, drawn with the real picture file, compared
// pixel for pixel with tests/golden/stage_<n>.png (graphics only: the help texts belong
// to the text plane and its font).
//
// The goldens follow the art in data/pictures. To regenerate them on purpose, after a
// deliberate change of the pictures or of the drawing:
//   TORIKAGO_REGEN_GOLDEN=1 ctest --test-dir build -R GoldenStage
// which also writes docs/stage_screens/stage_<n>.png, the same screens with the help
// texts, for review before committing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/rules.h"
#include "draw/draw_fixture.h"
#include "draw/in_folder.h"
#include "draw/png_file.h"
#include "draw/screen_view.h"
#include "pc98/graphics_memory.h"

namespace torikago::draw::testing {
namespace {

std::string env(const char* name, const char* otherwise = "") {
  const char* v = std::getenv(name);
  return v == nullptr || *v == '\0' ? std::string(otherwise) : std::string(v);
}

class GoldenStage : public DrawFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GoldenStage, MatchesItsPicture) {
  const int stage = GetParam();
  Pictures p;
  {
    InFolder in(std::filesystem::path(env("TORIKAGO_BUILD", TORIKAGO_BINARY_DIR)) / "data");
    ASSERT_EQ(hitaru1(d, p), 1) << m.text.dump();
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

  std::vector<std::uint32_t> rgb(pc98::kScreenWidth * pc98::kScreenHeight);
  for (int y = 0; y < pc98::kScreenHeight; ++y)
    for (int x = 0; x < pc98::kScreenWidth; ++x)
      rgb[static_cast<size_t>(y * pc98::kScreenWidth + x)] = pc98::palette_rgb(px(x, y));
  const std::string golden = env("TORIKAGO_SOURCE", TORIKAGO_SOURCE_DIR) + "/tests/golden/stage_" +
                             std::to_string(stage) + ".png";
  if (!env("TORIKAGO_REGEN_GOLDEN").empty()) {
    ASSERT_TRUE(write_png(golden, rgb, pc98::kScreenWidth, pc98::kScreenHeight)) << golden;
    const std::string doc = env("TORIKAGO_SOURCE", TORIKAGO_SOURCE_DIR) +
                            "/docs/stage_screens/stage_" + std::to_string(stage) + ".png";
    m.compose(rgb.data());
    ASSERT_TRUE(write_png(doc, rgb, pc98::kScreenWidth, pc98::kScreenHeight)) << doc;
    return;
  }
  const auto want = read_png(golden, pc98::kScreenWidth, pc98::kScreenHeight);
  ASSERT_FALSE(want.empty()) << "no golden screen " << golden;
  long differ = 0;
  for (size_t i = 0; i < rgb.size(); ++i) differ += rgb[i] != want[i];
  EXPECT_EQ(differ, 0) << "pixels differ from " << golden;
}

INSTANTIATE_TEST_SUITE_P(Stages, GoldenStage, ::testing::Range(0, 10));

}  // namespace
}  // namespace torikago::draw::testing
