#pragma once
// The beeper's sound through an SDL audio device. Every switch-on and switch-off is
// placed from its recorded time with one fixed output latency, so the tune keeps exact
// time however the main flow is scheduled.

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "pc98/beeper.h"
#include "pc98/beeper_render.h"

namespace torikago::host {

class AudioOut {
 public:
  static constexpr pc98::Micros kLatency = 40 * pc98::kMillisecond;
  static constexpr float kVolume = 0.25f;

  AudioOut() = default;
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;
  ~AudioOut() { close(); }

  // Opens the device; host_now is the host time at this moment. "" or the reason.
  std::string open(pc98::Micros host_now);
  void close();

  // Hands over the events recorded since the last call (from the main flow).
  void feed(const std::vector<pc98::Beeper::Event>& events);

 private:
  static void callback(void* self, Uint8* stream, int len);

  SDL_AudioDeviceID device_ = 0;
  pc98::Micros origin_ = 0;  // host time that sample 0 stands for, latency included
  std::size_t fed_ = 0;      // events of the machine's beeper handed over so far
  pc98::Beeper heard_;       // the events in the device's own time, read by its thread
  std::unique_ptr<pc98::BeeperRenderer> renderer_;
};

}  // namespace torikago::host
