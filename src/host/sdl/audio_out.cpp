#include "host/sdl/audio_out.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/sdl/quiet_stderr.h"

namespace torikago::host {

std::string AudioOut::open(pc98::Micros host_now) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    silent_ = true;
    return SDL_GetError();
  }
  subsystem_ = true;
  if (!open_device(host_now)) {
    std::string reason = SDL_GetError();
    // Without a device the subsystem would keep a thread that watches for new ones.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    silent_ = true;
    return reason;
  }
  return "";
}

void AudioOut::close() {
  close_device();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

bool AudioOut::open_device(pc98::Micros host_now) {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &AudioOut::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // Format and channels are converted by SDL if the device wants others; the rate is
  // rendered as the device offers it.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  // A fresh device time: its sample 0 is anchored when the stream asks for its first
  // buffer, which may come well after the opening.
  heard_.restart();
  renderer_ = std::make_unique<pc98::BeeperRenderer>(heard_.record(), got.freq);
  clock_ = std::make_unique<DeviceClock>(got.freq, got.samples, kMargin, kResync);
  host_zero_ = std::chrono::steady_clock::now() - std::chrono::microseconds(host_now);
  idle_.heard(host_now);
  last_callback_ = -1;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::close_device() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    // For benchmarks: how the device was kept fed while it was open.
    if (const char* report = std::getenv("TORIKAGO_SOUND_REPORT")) {
      if (std::FILE* f = std::fopen(report, "a")) {
        std::fprintf(f, "buffers %ld late-events %ld gaps %ld\n", buffers_, late_, gaps_);
        std::fclose(f);
      }
    }
  }
  device_ = 0;
  renderer_.reset();
  clock_.reset();
  holding_ = false;
  late_ = gaps_ = buffers_ = 0;
}

bool AudioOut::running() {
  if (device_ == 0) return false;
  SDL_LockAudioDevice(device_);
  const bool anchored = clock_->anchored();
  SDL_UnlockAudioDevice(device_);
  return anchored;
}

pc98::Micros AudioOut::host_time() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               host_zero_)
      .count();
}

void AudioOut::update(const pc98::Beeper& beeper, bool sound_due, pc98::Micros host_now) {
  if (!subsystem_ || silent_) {
    fed_ = beeper.end_index();
    return;
  }
  const bool fresh = fed_ < beeper.end_index();
  if (fresh) idle_.heard(host_now);
  if (device_ == 0 && (fresh || sound_due)) {
    QuietStderr quiet;
    // A device that has gone away leaves the game silent, as at the start.
    if (!open_device(host_now)) silent_ = true;
  }
  if (device_ == 0) {
    fed_ = beeper.end_index();
    return;
  }
  feed(beeper);
  if (idle_.idle(sound_due, heard_.record().is_on(), host_now)) close_device();
}

pc98::Micros AudioOut::next_update() const {
  if (device_ == 0) return pc98::kForever;
  // Events held until the stream's first buffers come are handed over soon after.
  if (holding_) return host_time() + kMargin;
  return idle_.idle_at();
}

void AudioOut::feed(const pc98::Beeper& beeper) {
  if (fed_ == beeper.end_index()) return;
  SDL_LockAudioDevice(device_);
  // Until the stream runs there is no place for them yet: they wait.
  holding_ = !clock_->anchored();
  if (holding_) {
    SDL_UnlockAudioDevice(device_);
    return;
  }
  const std::int64_t rendered = renderer_->position();
  for (; fed_ < beeper.end_index(); ++fed_) {
    const pc98::Beeper::Event& e = beeper.at(fed_);
    const pc98::Micros t = heard_.add(e, clock_->place(e.t));
    if (pc98::BeeperRenderer::samples_until(t, renderer_->sample_rate()) < rendered) ++late_;
  }
  // What the renderer has played is not needed again.
  heard_.record().trim_before(renderer_->next_event());
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::callback(void* self, Uint8* stream, int len) {
  auto* out = static_cast<AudioOut*>(self);
  const pc98::Micros at = out->host_time();
  const std::size_t n = static_cast<std::size_t>(len) / sizeof(float);
  out->clock_->callback(at, out->renderer_->position());
  // A buffer asked for more than two buffers' time after the last: the device's queue
  // (at most about that long) ran dry in between.
  const auto buffer_us =
      static_cast<pc98::Micros>(1e6 * static_cast<double>(n) / out->renderer_->sample_rate());
  if (out->last_callback_ >= 0 && at - out->last_callback_ > 2 * buffer_us) ++out->gaps_;
  out->last_callback_ = at;
  ++out->buffers_;
  // The renderer sets the level itself: its square wave swings about +-0.16 of full scale.
  auto* samples = reinterpret_cast<float*>(stream);
  out->renderer_->render(samples, n);
  if (const float gain = out->gain_.load(); gain != 1.0f) {
    for (std::size_t i = 0; i < n; ++i) samples[i] *= gain;
  }
}

}  // namespace torikago::host
