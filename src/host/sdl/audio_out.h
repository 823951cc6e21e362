#pragma once
// The beeper's sound through an SDL audio device. Every switch-on and switch-off is
// placed from its recorded time with one fixed output latency (DeviceClock), so the tune
// keeps exact time however the main flow is scheduled. The device is open only while sound is
// playing or due: a waiting menu costs no audio thread.

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/common/output_pace.h"
#include "host/sdl/device_clock.h"
#include "pc98/beeper.h"
#include "pc98/beeper_render.h"
#include "pc98/heard_beeper.h"

namespace torikago::host {

class AudioOut {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kBufferSamples = 256;  // 5.3 ms at kRate
  // How long after its time an event may reach the device and still sound in its
  // place: the gap between an event and the wait that hands it over. An event sounds
  // this much, one buffer and the device's own queue after its time.
  static constexpr pc98::Micros kMargin = 5 * pc98::kMillisecond;
  // A sound shorter than this is a click: the game switches the beeper on and at once
  // off again, and no tone it plays is this short.
  static constexpr pc98::Micros kClickWindow = pc98::HeardBeeper::kClickWindow;
  // The sound card's clock and ours drift apart by a few ms a minute; once the drift
  // reaches this, new events are placed that much later or earlier to keep the latency.
  static constexpr pc98::Micros kResync = 1 * pc98::kMillisecond;

  AudioOut() = default;
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;
  ~AudioOut() { close(); }

  // Readies SDL's audio and opens a device once, to know there is one: "" or the reason
  // why the game will be silent.
  std::string open(pc98::Micros host_now);
  void close();
  bool is_open() const { return device_ != 0; }
  // The open device's stream has given its first buffers: events are placed at once.
  bool running();
  // The player's sound level, a factor on every sample from now on (1: the game's own).
  void set_gain(float gain) { gain_.store(gain); }

  // From the main flow, at every wait: hands over the events recorded since the last
  // call. sound_due: a timer shot is pending that may sound (the music has started), so
  // the device is opened ahead of the first note.
  void update(const pc98::Beeper& beeper, bool sound_due, pc98::Micros host_now);
  // The host time by which update is to be called again even if nothing happens (to
  // close an idle device), or kForever.
  pc98::Micros next_update() const;
  // The number of the machine's next beeper event not yet handed over: the beeper may
  // forget those before it.
  std::size_t taken() const { return fed_; }

 private:
  bool open_device(pc98::Micros host_now);
  void close_device();
  void feed(const pc98::Beeper& beeper);
  pc98::Micros host_time() const;
  // Runs on SDL's audio thread, with the device locked.
  static void callback(void* self, Uint8* stream, int len);

  bool subsystem_ = false;  // SDL's audio is initialised by us
  bool silent_ = false;     // no device could be had: the game plays without sound
  SDL_AudioDeviceID device_ = 0;
  std::chrono::steady_clock::time_point host_zero_;  // host time 0 on the steady clock
  SoundIdle idle_;       // on host time: silence this long closes the device
  std::size_t fed_ = 0;  // number of the machine's next beeper event to hand over
  // The events in the device's own time, from its opening on. Written by feed and read
  // by the callback, both under the device lock.
  pc98::HeardBeeper heard_;
  // Where events go in the device's stream; fed by the callback, under the device lock.
  std::unique_ptr<DeviceClock> clock_;
  pc98::Micros last_callback_ = -1;
  bool holding_ = false;  // events wait for the stream's first buffers
  // For the report at the end (TORIKAGO_SOUND_REPORT): events that came after their
  // place had been rendered, and buffers asked for so late that the device ran dry.
  long late_ = 0;
  long gaps_ = 0;
  long buffers_ = 0;
  std::unique_ptr<pc98::BeeperRenderer> renderer_;
  std::atomic<float> gain_{1.0f};  // read by the callback
};

}  // namespace torikago::host
