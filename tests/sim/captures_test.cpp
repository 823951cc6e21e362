// What a simulated run leaves behind, and that the same run leaves the same bytes.

#include "host/sim/captures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/sim/key_script.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace torikago::sim {
namespace {

using pc98::kMillisecond;

// Times are in microseconds and the log shows them as milliseconds rounded to one decimal, so
// 1'234'567 prints as 1234.6. A tone that ends at the instant it began still gets both of its
// lines.
TEST(SimCaptures, BeeperLogLines) {
  pc98::Beeper b;
  b.sound(1000 * kMillisecond, 440);
  b.nosound(1000'500);
  b.sound(1'234'567, 2000);
  b.nosound(1'234'567);
  EXPECT_EQ(beeper_log(b),
            "1000.0 sound 440\n"
            "1000.5 nosound\n"
            "1234.6 sound 2000\n"
            "1234.6 nosound\n");
}

TEST(SimCaptures, WavHeaderAndLength) {
  pc98::Beeper b;
  b.sound(0, 1000);
  for (int rate : {44100, 48000}) {
    const std::vector<std::uint8_t> wav = beeper_wav(b, 1500 * kMillisecond, rate);
    // The header fields are little-endian. The top byte is cast to unsigned before its shift,
    // because a promoted int cannot hold 128 or more moved up by 24 bits.
    auto u32 = [&](std::size_t at) {
      return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
             static_cast<std::uint32_t>(wav[at + 3]) << 24;
    };
    // A 44-byte header, then two bytes for each sample: 1500 ms at 44100 makes 66150 samples and
    // 132344 bytes in all.
    ASSERT_EQ(wav.size(), 44u + 2u * static_cast<std::size_t>(rate * 3 / 2));
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(24), static_cast<std::uint32_t>(rate));
    EXPECT_EQ(wav[22], 1);   // mono
    EXPECT_EQ(wav[34], 16);  // bits
    EXPECT_EQ(u32(40), wav.size() - 44);
    EXPECT_NE(wav[44 + 2 * 100] | wav[45 + 2 * 100], 0);  // the tone is there
  }
}

// A small run: a timer tune, drawing, text, keys; it ends when the keys run out.
struct Tune {
  pc98::Machine* m;
  int step = 0;
  // Each call arms the next one seven ticks on, so the tune goes on until the run ends. The pitch
  // climbs from 400 to 800 Hz in steps of 100 and starts over at every sixth call.
  static void next(void* p) {
    auto* t = static_cast<Tune*>(p);
    t->m->beeper.sound(t->m->now(), 400 + 100 * static_cast<unsigned>(t->step++ % 5));
    t->m->arm_timer(t->m->now() + 7 * pc98::kTick, {&Tune::next, t});
  }
};

void run(const std::filesystem::path& dir) {
  SimOptions o;
  o.keys = parse_key_script("ab<wait 700><left>c<wait 1300>q").keys;
  SimHost host(o);
  pc98::Machine m(host);
  Tune tune{&m};
  m.arm_timer(pc98::kTick, {&Tune::next, &tune});
  try {
    // There is no exit condition: five keys are read, each with its own pixel row and text line,
    // and the sixth read_key throws Quit. The "q" is a key like the others here.
    for (int i = 0;; ++i) {
      const std::uint8_t k = m.read_key();
      for (int x = 0; x < 30; ++x)
        m.vram.px[100 + i][x + 30 * i] = static_cast<std::uint8_t>(k % 16);
      m.charge(3 * kMillisecond);
      m.printf("\x1b[%d;1Hキー %02X", i + 1, k);
    }
  } catch (const pc98::Quit& q) {
    ASSERT_EQ(q.why, pc98::Quit::Why::Stopped);
  }
  m.beeper.nosound(m.now());
  ASSERT_EQ(write_screen_png(m, dir / "screen.png"), "");
  ASSERT_EQ(write_text_file(m.text.dump(), dir / "text.txt"), "");
  ASSERT_EQ(write_text_file(beeper_log(m.beeper), dir / "beeper.log"), "");
  ASSERT_EQ(write_wav(m.beeper, m.now(), 44100, dir / "sound.wav"), "");
}

TEST(SimCaptures, SameRunSameBytes) {
  const torikago::testing::TempFolder folder("captures");
  const auto& base = folder.path();
  std::filesystem::create_directories(base / "1");
  std::filesystem::create_directories(base / "2");
  run(base / "1");
  run(base / "2");
  for (const char* f : {"screen.png", "text.txt", "beeper.log", "sound.wav"}) {
    const std::string a = torikago::testing::read_file(base / "1" / f),
                      b = torikago::testing::read_file(base / "2" / f);
    EXPECT_FALSE(a.empty()) << f;
    // Compared as a bool, so that a mismatch does not print whole binary files.
    EXPECT_TRUE(a == b) << f << " differs between two identical runs";
  }
  const std::string text = torikago::testing::read_file(base / "1" / "text.txt");
  // Each line takes 10 bytes: six for the two kana, a space, two hex digits and the newline. Four
  // keys thus fill the 40 bytes, with <left> arriving as 08.
  EXPECT_EQ(text.substr(0, 40), "キー 61\nキー 62\nキー 08\nキー 63\n");
  EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");

  Image screen;
  ASSERT_EQ(read_png(base / "1" / "screen.png", screen), "");
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.height, 400);
}

}  // namespace
}  // namespace torikago::sim
