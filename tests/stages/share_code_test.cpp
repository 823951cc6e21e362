// Share codes: packs and codes round-trip (a property over random stages), the size a
// code takes, and what a damaged, cut or later code gets.

#include "stages/share_code.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/catalogue.h"
#include "stages/pack_catalogue.h"
#include "stages/pack_text.h"

namespace torikago::stages {
namespace {

// Built-in stage 0 as its code; worked out by hand from the layout, not by the encoder.
constexpr const char* kStage0Code = "AQEHBhDVkMQzVlDT";

// A random stage that passes every check: random walls inside a closed border, then the
// two persons and one to nine birds on open cells.
Stage random_stage(std::mt19937& rng) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (;;) {
    const int width = pick(kMinSide, kMaxWidth), height = pick(kMinSide, kMaxHeight);
    Stage s;
    s.rows.assign(static_cast<std::size_t>(height),
                  std::string(static_cast<std::size_t>(width), '#'));
    std::vector<std::pair<int, int>> open;
    const int wall_share = pick(0, 60);
    for (int y = 1; y + 1 < height; ++y) {
      for (int x = 1; x + 1 < width; ++x) {
        if (pick(0, 99) < wall_share) continue;
        s.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = ' ';
        open.emplace_back(x, y);
      }
    }
    if (open.size() < 3 || open.size() > std::size_t{kMaxOpenCells}) continue;
    std::shuffle(open.begin(), open.end(), rng);
    const int birds = pick(1, std::min<int>(kMaxBirds, static_cast<int>(open.size()) - 2));
    for (int i = 0; i < 2 + birds; ++i) {
      const auto [x, y] = open[static_cast<std::size_t>(i)];
      s.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = i < 2 ? '+' : '*';
    }
    s.target = pick(0, 1) == 0 ? 0 : pick(1, kMaxTarget);
    return s;
  }
}

TEST(ShareCode, RandomPacksRoundTripThroughCodesAndText) {
  std::mt19937 rng(20261221);
  for (int round = 0; round < 300; ++round) {
    Pack pack;
    const int count = std::uniform_int_distribution<int>(1, kMaxStages)(rng);
    for (int i = 0; i < count; ++i) pack.stages.push_back(random_stage(rng));
    std::vector<Problem> problems;
    for (int i = 0; i < count; ++i)
      check_stage(pack.stages[static_cast<std::size_t>(i)], i, problems);
    ASSERT_TRUE(problems.empty()) << describe("random", problems.front());

    const std::string code = encode_share_code(pack);
    ASSERT_TRUE(looks_like_share_code(code)) << code;
    const ReadPack decoded = decode_share_code(code);
    ASSERT_TRUE(decoded.ok()) << code << ": " << describe("code", decoded.problems.front());
    EXPECT_EQ(decoded.pack, pack) << code;
    const ReadPack text = read_pack_text(write_pack_text(pack));
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.pack, pack);
  }
}

TEST(ShareCode, AStageIsAFewDozenCharacters) {
  const Pack builtin = pack_of_catalogue(board::builtin_catalogue());
  Pack stage0;
  stage0.stages.push_back(builtin.stages[0]);
  EXPECT_EQ(encode_share_code(stage0), kStage0Code);
  Pack stage7;  // 11 x 13
  stage7.stages.push_back(builtin.stages[7]);
  EXPECT_LE(encode_share_code(stage7).size(), 50u);
  EXPECT_EQ(decode_share_code(encode_share_code(builtin)).pack, builtin);
}

TEST(ShareCode, ADamagedCutOrLaterCodeIsToldAndNothingOfItKept) {
  struct Case {
    std::string code;
    const char* message;
  };
  const std::string good = kStage0Code;
  const Case cases[] = {
      {"", "the stage code is empty"},
      {"AQE", "this is not a stage code"},
      {good.substr(0, good.size() - 1), "damaged"},
      {good.substr(0, good.size() - 3), "this is not a stage code"},
      {good.substr(0, good.size() - 4), "damaged"},
      {good + "AAAA", "damaged"},
      {"AgEHBhDVkMQzVlrU", "version 2, made by a later torikago"},
      {std::string(kMaxCodeChars + 1, 'A'), "too long"},
      {"AQsHBhDVkMQzVgcGENWQxDNWBwYQ1ZDEM1YHBhDVkMQzVgcGENWQxDNWBwYQ1ZDEM1YHBhDVkMQzVgcGENWQxDNW"
       "BwYQ1ZDEM1YHBhDVkMQzVgcGENWQxDNWcxA",
       "holds 11 stages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ReadPack read = decode_share_code(c.code);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.pack.stages.empty());
    EXPECT_NE(read.problems.front().what.find(c.message), std::string::npos)
        << read.problems.front().what;
  }
}

// One character changed anywhere: the check sum catches nearly all; whatever it lets
// through is still a pack that passes every check, never a crash or a broken board.
TEST(ShareCode, EverySingleCharacterChangeIsCaughtOrGivesASoundPack) {
  const std::string good = encode_share_code(pack_of_catalogue(board::builtin_catalogue()));
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  int changes = 0, caught = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const char c : kAlphabet) {
      if (c == good[i]) continue;
      std::string bad = good;
      bad[i] = c;
      const ReadPack read = decode_share_code(bad);
      ++changes;
      if (!read.ok()) {
        ++caught;
        continue;
      }
      std::vector<Problem> problems;
      for (std::size_t s = 0; s < read.pack.stages.size(); ++s) {
        check_stage(read.pack.stages[s], static_cast<int>(s), problems);
      }
      EXPECT_TRUE(problems.empty()) << bad;
    }
  }
  EXPECT_GT(caught, changes * 99 / 100);
}

}  // namespace
}  // namespace torikago::stages
