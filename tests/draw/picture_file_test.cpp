// The picture file: what loads, what is refused, and the erase strips.

#include "draw/picture_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/cells.h"
#include "draw/draw_fixture.h"
#include "draw/in_folder.h"
#include "draw/load_pictures.h"
#include "draw/picture_format.h"
#include "draw/test_pictures.h"

namespace torikago::draw::testing {
namespace {

// The tag drawn into each record's picture, in file order: record 0 carries 3, record 19 carries
// 21, record 20 carries 22. A load that mixed up two buffers would show in the tags.
constexpr int kNumbers[kPictureRecords] = {3,  4,  7,  8,  9,  5,  6,  2,  10, 11, 12,
                                           13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

// The bytes of a good picture file with tagged pictures; arrow21 w x h.
std::vector<std::uint8_t> good_file(std::uint8_t spare = 0, int w21 = 64, int h21 = 58) {
  std::vector<std::uint8_t> f;
  for (int i = 0; i < kPictureRecords; ++i) {
    const int b = kRecordBytes[i];
    // The record's byte size picks the dimensions: gazobit means 29 x 29, daigazobit 30 x 30, and
    // any other size is arrow21's record, which takes w21 x h21.
    const int w = b == gazobit ? 29 : b == daigazobit ? 30 : w21;
    const int h = b == gazobit ? 29 : b == daigazobit ? 30 : h21;
    auto r = tagged_picture(kNumbers[i], w, h, spare);
    // Each record keeps its fixed size whatever its picture needs, so the offsets of later records
    // stay put when w21 and h21 vary.
    r.resize(static_cast<size_t>(b), spare);
    f.insert(f.end(), r.begin(), r.end());
  }
  return f;
}

class PictureLoading : public DrawFixture {
 protected:
  // Entering the temporary folder makes the relative name kPictureFile mean the same file to write
  // and to the load. folder_ is declared before in_, so its path exists by now.
  PictureLoading() : in_(folder_.path()) {}

  void write(const std::vector<std::uint8_t>& bytes) {
    // Mode "wb" replaces the file of an earlier case. A failed ASSERT_NE leaves only write, not
    // the calling test.
    std::FILE* f = std::fopen(kPictureFile, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // Loads into p, which starts all 0x5A, so that a refused file can be seen to leave it.
  // One key waits in the queue for a warning's key wait (a second wait would end the run).
  int load() {
    std::memset(static_cast<void*>(&p), 0x5A, sizeof p);
    while (!m.keys.empty()) m.keys.pop();
    // A successful load leaves its key in the queue. Without the emptying above, a later load in
    // the same test would start with two keys, and waited_for_key would be false even after a
    // warning.
    m.keys.push('x');
    return hitaru1(d, p, Texts(m, Lang::ja));
  }
  // The load waited for a key: it took the one given.
  bool waited_for_key() const { return m.keys.empty(); }
  // One changed byte is enough to fail, so a bad last record must be found before any earlier
  // record reaches p.
  bool untouched() const {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&p);
    for (size_t i = 0; i < sizeof p; ++i)
      if (b[i] != 0x5A) return false;
    return true;
  }
  void expect_refused(const char* what) {
    EXPECT_EQ(load(), -1);
    EXPECT_TRUE(waited_for_key());
    const std::string dump = m.text.dump();
    EXPECT_NE(dump.find(std::string("ファイル：SEMUDTE.DTAが壊れています（") + what + "）\n" +
                        "何かキーを押して下さい。"),
              std::string::npos)
        << dump;
    EXPECT_TRUE(untouched());
  }

  Pictures p;

 private:
  TempFolder folder_{"pictures"};  // removed after the folder before is restored
  InFolder in_;
};

TEST_F(PictureLoading, LoadsEveryRecordIntoItsBufferInFileOrder) {
  write(good_file());
  ASSERT_EQ(load(), 1);
  EXPECT_FALSE(waited_for_key());
  const Pictures expected = tagged_pictures();
  const auto got = record_buffers(p);
  // The cast is there because record_buffers takes a non-const Pictures; expected is only read.
  const auto want = record_buffers(const_cast<Pictures&>(expected));
  for (int i = 0; i < kPictureRecords; ++i)
    EXPECT_EQ(std::memcmp(got[i], want[i], static_cast<size_t>(kRecordBytes[i])), 0) << i;
}

TEST_F(PictureLoading, ALongerFileLoadsAndItsTailIsIgnored) {
  auto f = good_file();
  f.insert(f.end(), 1000, 0x77);
  write(f);
  EXPECT_EQ(load(), 1);
  EXPECT_EQ(p.arrow22[0], 28);
}

TEST_F(PictureLoading, TheSpareBytesOfARecordChangeNoPixel) {
  pc98::GraphicsMemory screens[2];
  for (int variant = 0; variant < 2; ++variant) {
    write(good_file(variant == 0 ? 0x00 : 0xFF));
    ASSERT_EQ(load(), 1);
    d.cleardevice();
    const char cells[] = {'#', ']', '+', '*', '@'};
    for (int i = 0; i < 5; ++i) banlocate(d, p, i, 0, cells[i]);
    const int pieces[][2] = {{'+', 1}, {'+', 3}, {'*', 2}, {'*', 4}, {'+', 2}, {'*', 1}};
    // The phases 0, 10, 16 and 24 fall one in each of bbanlocate's four ranges, so every picture a
    // piece can take is drawn. Pieces stand 90 pixels apart and each phase has its own row, so no
    // drawing hides another.
    for (int i = 0; i < 6; ++i)
      for (int phase : {0, 10, 16, 24})
        bbanlocate(d, p, 30 * (i * 3) + phase, 60 + 30 * (phase / 8), pieces[i][0], pieces[i][1]);
    d.putimage(421, 331, p.arrow21, kCopyPut);
    screens[variant] = m.vram;
  }
  EXPECT_TRUE(same_screen(screens[0], screens[1]));
}

TEST_F(PictureLoading, AMissingFileGivesTheWarningAndAKeyWait) {
  EXPECT_EQ(load(), -1);
  EXPECT_TRUE(waited_for_key());
  EXPECT_NE(m.text.dump().find("ファイル：SEMUDTE.DTAが見つかりません\n何かキーを押して下さい。"),
            std::string::npos);
  EXPECT_TRUE(untouched());
}

TEST_F(PictureLoading, AShortFileIsRefused) {
  for (size_t size : {size_t{0}, size_t{470}, size_t{kPictureFileSize - 1}}) {
    SCOPED_TRACE(size);
    auto f = good_file();
    f.resize(size);
    write(f);
    // Clears the previous case's warning, which could otherwise satisfy the search in
    // expect_refused.
    m.text.clear();
    expect_refused("短すぎます");
  }
}

struct Damage {
  int record;  // 0-based, file order
  int w, h;    // the header written there
};

TEST_F(PictureLoading, ARecordWhoseHeaderDoesNotFitItsSizeIsRefused) {
  // A 30 x 29 picture needs as many bytes as a 29 x 29 one, yet is refused: the dimensions count,
  // not just the bytes. Height 0x1C01 is stored as 00 1C, which read in the wrong byte order would
  // pass for 29.
  const Damage cases[] = {
      {0, 30, 29},  {4, 29, 30},   {5, 29, 29},  {6, 30, 31},  {20, 29, 0x1C01}, {19, 56, 58},
      {19, 65, 58}, {19, 120, 29}, {19, 64, 29}, {19, 57, 57}, {19, 640, 400},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(::testing::Message() << "record " << c.record << ": " << c.w << " x " << c.h);
    auto f = good_file();
    size_t offset = 0;
    for (int i = 0; i < c.record; ++i) offset += static_cast<size_t>(kRecordBytes[i]);
    // The header holds width and height less one, low byte first.
    f[offset] = static_cast<std::uint8_t>((c.w - 1) & 0xFF);
    f[offset + 1] = static_cast<std::uint8_t>((c.w - 1) >> 8);
    f[offset + 2] = static_cast<std::uint8_t>((c.h - 1) & 0xFF);
    f[offset + 3] = static_cast<std::uint8_t>((c.h - 1) >> 8);
    write(f);
    m.text.clear();
    // The message counts records from 1, the table from 0.
    expect_refused((std::to_string(c.record + 1) + "番目の絵の大きさが違います").c_str());
  }
}

TEST_F(PictureLoading, EveryMenuPictureSizeTheErasingRectangleHoldsLoads) {
  // All four need 1860 bytes: 4 of header plus 4 planes x 8 bytes x 58 rows, or 4 x 16 x 29.
  // Widths 57 and 121 are the narrowest that fill 8 and 16 bytes a plane row.
  for (auto [w, h] : {std::pair{57, 58}, {64, 58}, {121, 29}, {128, 29}}) {
    write(good_file(0, w, h));
    EXPECT_EQ(load(), 1) << w << " x " << h;
  }
}

TEST(EraseStrips, AreAllBlackPicturesOfTwoBy29And29ByTwo) {
  sim::SimHost host;
  pc98::Machine m{host};
  DisplayDevice d{m};
  std::memset(m.vram.px, 9, sizeof m.vram.px);
  Pictures p;
  EXPECT_EQ(hida(d, p), 1);
  EXPECT_EQ(ue(d, p), 1);
  const auto h = encode_picture(2, 29, [](int, int) { return 0; });
  const auto u = encode_picture(29, 2, [](int, int) { return 0; });
  // Only header and pixels are compared: 4 + 29 rows x 4 planes x 1 byte = 120, and below 4 + 2 x
  // 4 x 4 = 36.
  EXPECT_EQ(std::memcmp(p.arrowh, h.data(), 120), 0);
  EXPECT_EQ(std::memcmp(p.arrowu, u.data(), 36), 0);
  // Made over a screen that was not black; the corner is left black.
  EXPECT_EQ(m.vram.px[1][1], 0);
  EXPECT_EQ(m.vram.px[29][2], 0);
  EXPECT_EQ(m.vram.px[2][29], 0);
  EXPECT_EQ(m.vram.px[0][0], 9);
}

}  // namespace
}  // namespace torikago::draw::testing
