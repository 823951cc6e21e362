/*
 * Checks the glyphs that find_glyph returns by their properties instead of stored pictures: width,
 * blankness, the bounding box of the ink, and whether a glyph equals the box shown for a missing
 * character. Small helpers read the bitmap, and the tests combine them, first on chosen characters
 * and then over whole character sets. For JIS X 0208, iconv supplies the Unicode character of each
 * row and cell.
 */
#include "pc98/font.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using torikago::pc98::find_glyph;
using torikago::pc98::Glyph;

constexpr int kRows = 16;

// A half-width glyph takes 16 bytes and a full-width one 32.
int bytes(const Glyph& g) {
  return g.width / 8 * kRows;
}

bool pixel(const Glyph& g, int x, int y) {
  // The leftmost pixel is the top bit of its byte. In a 16-wide glyph, x = 9, y = 2 is byte 2 * 2
  // + 1 = 5 under mask 0x40.
  return g.rows[y * (g.width / 8) + x / 8] & (0x80 >> (x % 8));
}

bool blank(const Glyph& g) {
  for (int i = 0; i < bytes(g); ++i) {
    if (g.rows[i]) return false;
  }
  return true;
}

bool same(const Glyph& a, const Glyph& b) {
  // The width comparison must come first: it keeps memcmp from reading a narrower glyph at the
  // wider one's size.
  return a.width == b.width && std::memcmp(a.rows, b.rows, bytes(a)) == 0;
}

struct Ink {
  int left, right, top, bottom;  // the bounding box of the set pixels
};

Ink ink(const Glyph& g) {
  // The box starts inside out, so the first set pixel replaces all four edges. A blank glyph keeps
  // right = -1 below left = width, which callers can test for.
  Ink b{g.width, -1, kRows, -1};
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (!pixel(g, x, y)) continue;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

// The box for a character without a glyph: U+0001 is half-width, U+1F600 full-width, and
// neither font has them.
Glyph box(int width) {
  return find_glyph(width == 8 ? U'\u0001' : U'\U0001F600');
}

bool is_box(const Glyph& g) {
  // The comparison is with the box of the glyph's own width, as a half-width and a full-width box
  // never compare equal.
  return same(g, box(g.width));
}

std::string hex(char32_t c) {
  char text[16];
  // Four digits are the minimum, not a limit: U+0001 keeps its zeros and U+1F600 prints all five
  // digits.
  std::snprintf(text, sizeof text, "U+%04X", unsigned{c});
  return text;
}

TEST(Glyph, WidthFollowsTheTextPlaneColumns) {
  struct Case {
    char32_t ch;
    int width;
  };
  for (const Case& c :
       {Case{U'A', 8}, Case{U'ｾ', 8}, Case{U'ｰ', 8}, Case{U'\\', 8}, Case{U'~', 8}, Case{U'画', 16},
        Case{U'０', 16}, Case{U'　', 16}, Case{U'セ', 16}, Case{U'！', 16}}) {
    EXPECT_EQ(find_glyph(c.ch).width, c.width) << hex(c.ch);
  }
}

TEST(Glyph, SpacesAreBlank) {
  for (char32_t ch : {U' ', U'　'}) {
    const Glyph g = find_glyph(ch);
    EXPECT_TRUE(blank(g)) << hex(ch);
    // A blank glyph alone would not show that the font has the space, so it must also differ from
    // the missing-character box.
    EXPECT_FALSE(is_box(g)) << hex(ch);
  }
}

TEST(Glyph, DifferentCharactersLookDifferent) {
  const Glyph dai = find_glyph(U'第'), te = find_glyph(U'手');
  EXPECT_FALSE(blank(dai));
  EXPECT_FALSE(blank(te));
  EXPECT_FALSE(same(dai, te));
  // Half-width and full-width forms of one letter are drawn apart, not shared.
  EXPECT_FALSE(same(find_glyph(U'A'), find_glyph(U'ﾀ')));
  EXPECT_FALSE(same(find_glyph(U'1'), find_glyph(U'l')));
}

TEST(Glyph, MissingCharacterShowsAHollowBox) {
  // The first two are the characters box() draws from, so this test also establishes that is_box
  // compares with a real hollow box.
  for (char32_t ch : {U'\u0001', U'\U0001F600', U'\uFFFD', U'\u00E9'}) {
    const Glyph g = find_glyph(ch);
    ASSERT_EQ(g.width, ch < 0x80 ? 8 : 16) << hex(ch);
    // The ink's bounding box: its border is all set, its inside all clear.
    const auto [left, right, top, bottom] = ink(g);
    // Asserted before the pixel loop, because a blank glyph would give it nothing to check and a
    // tiny one hardly any inside.
    ASSERT_GE(right - left, 4) << hex(ch);
    ASSERT_GE(bottom - top, 8) << hex(ch);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const bool edge = x == left || x == right || y == top || y == bottom;
        EXPECT_EQ(pixel(g, x, y), edge) << hex(ch) << " at " << x << "," << y;
      }
    }
  }
}

// A code mapped to its neighbour, or a glyph set off its baseline, changes these shapes.
TEST(Glyph, ShapesMatchTheirCharacters) {
  enum Shape { Across, Upright, Low, High };
  struct Case {
    char32_t ch;
    Shape shape;
  };
  for (const Case& c :
       {Case{U'-', Across}, Case{U'ｰ', Across}, Case{U'ー', Across}, Case{U'一', Across},
        Case{U'─', Across}, Case{U'|', Upright}, Case{U'｜', Upright}, Case{U'│', Upright},
        Case{U'_', Low}, Case{U'.', Low}, Case{U'｡', Low}, Case{U'、', Low}, Case{U'。', Low},
        Case{U'^', High}, Case{U'ﾞ', High}, Case{U'ﾟ', High}, Case{U'゛', High}}) {
    const Glyph g = find_glyph(c.ch);
    const Ink b = ink(g);
    // Stops at a blank glyph, whose inside-out box could otherwise satisfy some of the limits
    // below: its top of 16 would pass as Low.
    ASSERT_GE(b.right, b.left) << hex(c.ch);
    switch (c.shape) {
      case Across:
        // A difference of 1 allows a stroke two rows thick. The length must reach half the cell, 4
        // pixels for half-width and 8 for full-width.
        EXPECT_LE(b.bottom - b.top, 1) << hex(c.ch);
        EXPECT_GE(b.right - b.left + 1, g.width / 2) << hex(c.ch);
        break;
      case Upright:
        EXPECT_LE(b.right - b.left, 1) << hex(c.ch);
        EXPECT_GE(b.bottom - b.top + 1, kRows / 2) << hex(c.ch);
        break;
      case Low:
        // Rows count from the top, so all ink of a Low glyph lies in rows 8 to 15 and that of a
        // High one in rows 0 to 7.
        EXPECT_GE(b.top, kRows / 2) << hex(c.ch);
        break;
      case High:
        EXPECT_LT(b.bottom, kRows / 2) << hex(c.ch);
        break;
    }
  }
}

// Every character the game writes on the text plane.
constexpr std::u32string_view kGameTexts[] = {
    U"ﾃﾝｷｰでｾﾑとﾋﾄが動く",
    U"B..1手前に戻る",
    U"R..最初からやりなおす",
    U"M..ﾒﾆｭｰに戻る",
    U"61手以上はだめ",
    U"画面Ｎｏ.%d",
    U"第%2d手",
    U"手数が多すぎます",
    U"B,R,M のどれか押してね",
    U"０番から９番までの画面があります",
    U"０から９までのどれかのキーを押して下さい",
    U"(Qを押すと、ﾌﾟﾛｸﾞﾗﾑが終了します)",
    U"画面Ｎｏ.  　　　　   0   1   2   3   4   5   6   7   8   9",
    U"あなたの最短手数",
    U"ＳＣＯＲＥ",
    U"合計 %4d点",
    U"がんばって!!",
    U"まだまだだね",
    U"なかなかやるね",
    U"みっ、見事だ!!",
    U"もっと少ない手数でできる！",
    U"やったね,上出来だ！",
    U"ﾒﾆｭｰに戻ります",
    U"何かキーを押してね",
    U"ファイル：%sが見つかりません",
    U"何かキーを押して下さい。",
    U"グラフィックの初期化ができませんでした。",
    U"Graphics error: %s",
    U"Press any key to halt:",
};

TEST(Glyph, EveryCharacterOfTheGameHasItsGlyph) {
  for (std::u32string_view text : kGameTexts) {
    // The texts are walked as plain characters, so the signs and letters of a format such as %2d
    // are checked too.
    for (char32_t ch : text) {
      const Glyph g = find_glyph(ch);
      EXPECT_FALSE(is_box(g)) << hex(ch);
      // Both spaces are blank by right; they still had to pass the box check above.
      if (ch != U' ' && ch != U'　') {
        EXPECT_FALSE(blank(g)) << hex(ch);
      }
    }
  }
}

TEST(Glyph, EveryJisX0201CharacterHasItsGlyph) {
  int found = 0;
  auto check = [&](char32_t ch) {
    const Glyph g = find_glyph(ch);
    EXPECT_EQ(g.width, 8) << hex(ch);
    EXPECT_FALSE(is_box(g)) << hex(ch);
    if (ch != U' ') {
      EXPECT_FALSE(blank(g)) << hex(ch);
    }
    found += !is_box(g);
  };
  for (char32_t ch = 0x20; ch <= 0x7E; ++ch) check(ch);
  for (char32_t ch = 0xFF61; ch <= 0xFF9F; ++ch) check(ch);
  // 95 characters from 0x20 to 0x7E and 63 from U+FF61 to U+FF9F make 158.
  EXPECT_EQ(found, 158);
}

// The C library's EUC-JP converter is the reference for which Unicode character each JIS X
// 0208 row/cell stands for.
class EucJp {
 public:
  EucJp() : cd_(iconv_open("UTF-32BE", "EUC-JP")) {}
  ~EucJp() {
    // iconv_open reports failure as -1, which is no descriptor to close.
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  std::optional<char32_t> x0208(unsigned row, unsigned cell) {
    // EUC-JP sets the top bit of both JIS bytes: row 0x30, cell 0x21 becomes B0 A1, which converts
    // to U+4E9C.
    char in[2] = {static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
    unsigned char out[8];
    char* in_p = in;
    char* out_p = reinterpret_cast<char*>(out);
    std::size_t in_left = 2, out_left = sizeof out;
    // Null buffers put the converter back in its initial state, so a cell that failed leaves
    // nothing behind for the next.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Exactly four bytes out means one UTF-32 character; an error or any other length counts as no
    // character.
    if (iconv(cd_, &in_p, &in_left, &out_p, &out_left) == static_cast<std::size_t>(-1) ||
        sizeof out - out_left != 4) {
      return std::nullopt;
    }
    // Each byte is widened before its shift, as a byte promoted to int could overflow when shifted
    // by 24.
    return char32_t{out[0]} << 24 | char32_t{out[1]} << 16 | char32_t{out[2]} << 8 | out[3];
  }

 private:
  iconv_t cd_;
};

TEST(Glyph, EveryJisX0208CharacterHasItsGlyph) {
  EucJp euc;
  ASSERT_TRUE(euc.ok());
  int found = 0;
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
      const std::optional<char32_t> ch = euc.x0208(row, cell);
      // Cells the converter does not know are skipped and not counted as missing glyphs.
      if (!ch) continue;
      const Glyph g = find_glyph(*ch);
      EXPECT_EQ(g.width, 16) << hex(*ch);
      EXPECT_FALSE(is_box(g)) << hex(*ch) << " (JIS " << std::hex << (row << 8 | cell) << ")";
      if (*ch != U'　') {
        EXPECT_FALSE(blank(g)) << hex(*ch);
      }
      found += !is_box(g);
    }
  }
  // A lower bound is enough here. It fails the test if the converter turns down so many cells that
  // the loop checks too little.
  EXPECT_GE(found, 6800);
}

}  // namespace
