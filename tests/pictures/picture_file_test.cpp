// The picture file the build makes from the text art: its layout, and the properties of
// the pictures that play depends on.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pictures/picture_record.h"

namespace torikago::pictures_test {
namespace {

class PictureFile : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes = read_bytes(TORIKAGO_PICTURE_FILE);
    ASSERT_EQ(bytes.size(), 11294u) << TORIKAGO_PICTURE_FILE;
    for (const auto& e : file_order()) pics[e.name] = decode(bytes, e.offset);
  }
  std::vector<std::uint8_t> bytes;
  std::map<std::string, Decoded> pics;
};

TEST_F(PictureFile, RecordsStandBackToBackWithTheirSizes) {
  size_t next = 0;
  for (const auto& e : file_order()) {
    SCOPED_TRACE(e.name);
    ASSERT_EQ(e.offset, next);
    const std::uint8_t* h = &bytes[e.offset];
    const Decoded& d = pics[e.name];
    switch (e.kind) {
      case Kind::kPiece:
        EXPECT_EQ(std::vector<int>(h, h + 4), (std::vector<int>{0x1C, 0, 0x1C, 0}));
        break;
      case Kind::kWall:
        EXPECT_EQ(std::vector<int>(h, h + 4), (std::vector<int>{0x1D, 0, 0x1D, 0}));
        break;
      case Kind::kMenu:
        // It must fit the menu's erase rectangle, (421, 331) to (610, 391).
        EXPECT_TRUE((d.w >= 57 && d.w <= 64 && d.h == 58) ||
                    (d.w >= 121 && d.w <= 128 && d.h == 29))
            << d.w << " x " << d.h;
        break;
    }
    EXPECT_EQ(d.bytes, e.kind == Kind::kPiece ? 470u : e.kind == Kind::kWall ? 486u : 1862u);
    next = e.offset + d.bytes;
  }
  EXPECT_EQ(next, bytes.size());
}

TEST_F(PictureFile, NothingIsStoredPastAPicturesWidthOrInItsSpareBytes) {
  for (const auto& [name, d] : pics) {
    EXPECT_TRUE(d.bits_past_width_clear) << name;
    EXPECT_TRUE(d.spare_clear) << name;
  }
}

// A slide's erase strips wipe the square's top row and left column behind a piece but
// never the picture's bottom row or right column: anything drawn there leaves a trail.
TEST_F(PictureFile, PiecesKeepTheirBottomRowAndRightColumnBlack) {
  for (const auto& e : file_order()) {
    if (e.kind != Kind::kPiece) continue;
    const Decoded& d = pics[e.name];
    for (int i = 0; i < 29; ++i) {
      EXPECT_EQ(d.at(i, 28), 0) << e.name << " bottom row, x " << i;
      EXPECT_EQ(d.at(28, i), 0) << e.name << " right column, y " << i;
    }
  }
}

TEST_F(PictureFile, EveryPictureShowsSomething) {
  for (const auto& [name, d] : pics) EXPECT_GT(d.lit(), d.w * d.h / 8) << name;
  // Walls fill their whole square, so a run of walls reads as one mass.
  for (const char* wall : {"arrow5", "arrow6"}) {
    const Decoded& d = pics[wall];
    EXPECT_GT(d.lit(), d.w * d.h * 3 / 4) << wall;
  }
}

// Every facing reads differently, and a sideways slide walks: each stride differs from the
// standing picture and from the other stride.
TEST_F(PictureFile, FacingsAndStridesAreDistinct) {
  const std::vector<std::vector<std::string>> must_differ = {
      {"arrow2", "arrow12", "arrow14", "arrow16"},  // person: down, up, left, right
      {"arrow3", "arrow9", "arrow7", "arrow8"},     // bird: down, up, left, right
      {"arrow16", "arrow15", "arrow11"},            // person walking right
      {"arrow14", "arrow10", "arrow13"},            // person walking left
      {"arrow8", "arrow20", "arrow19"},             // bird walking right
      {"arrow7", "arrow18", "arrow17"},             // bird walking left
      {"arrow3", "arrow4", "arrow22"},              // bird at rest, caught, flying
      {"arrow5", "arrow6"},
  };
  for (const auto& group : must_differ)
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = i + 1; j < group.size(); ++j)
        EXPECT_NE(pics[group[i]].px, pics[group[j]].px) << group[i] << " and " << group[j];
}

}  // namespace
}  // namespace torikago::pictures_test
