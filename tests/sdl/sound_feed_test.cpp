// The desktop host hands a click to the sound device when the game makes it, not at the
// game's next wait: after the music stop's click the game draws the menu, which on a busy
// machine keeps it from waiting for a long while. SDL's offscreen video driver stands in
// for a display and its disk audio driver for the sound card, whose file is watched for
// the click while the game never waits.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl/sdl_host.h"
#include "pc98/machine.h"
#include "sound/tone_timer.h"

namespace torikago::host {
namespace {

using pc98::kMillisecond;

// Whether the driver's file holds any sound yet: the device plays silence until then.
bool heard_anything(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples(4096);
  while (in.read(reinterpret_cast<char*>(samples.data()),
                 static_cast<std::streamsize>(samples.size() * sizeof(float))) ||
         in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount()) / sizeof(float);
    for (std::size_t i = 0; i < n; ++i) {
      if (std::fabs(samples[i]) > 0.05f) return true;
    }
  }
  return false;
}

class SoundFeed : public testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("torikago-sound-feed-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    ASSERT_EQ(host_.open_display(), "") << "the offscreen display would not open";
    ASSERT_TRUE(host_.sound_open()) << "no disk audio device";
    // The stream's first buffers anchor the device's clock; until then events wait.
    while (!host_.sound_running()) host_.wait(host_.now() + 10 * kMillisecond, false);
  }
  void TearDown() override {
    host_.close_display();
    std::filesystem::remove(file_);
  }

  std::filesystem::path file_;
  SdlHost host_;
  pc98::Machine machine_{host_};
  sound::ToneTimer tone_{machine_};
};

TEST_F(SoundFeed, AClickReachesTheDeviceWhileTheGameIsBusy) {
  tone_.sound(2000);
  tone_.nosound();
  // Busy from here on: no wait, so only the click's own hand-over can bring it. The
  // device's stream keeps running meanwhile and its file grows.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool heard = false;
  while (!heard && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    heard = heard_anything(file_);
  }
  EXPECT_TRUE(heard) << "the click did not reach the device before the game's next wait";
}

}  // namespace
}  // namespace torikago::host
