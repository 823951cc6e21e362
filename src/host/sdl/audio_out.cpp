#include "host/sdl/audio_out.h"

#include <algorithm>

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
  // A fresh device time: sample 0 plays now, and an event at host time t kLatency later.
  // Anchoring again at every opening also keeps the device's clock from drifting away
  // from ours over a long session.
  heard_ = pc98::Beeper{};
  renderer_ = std::make_unique<pc98::BeeperRenderer>(heard_, got.freq);
  origin_ = host_now - kLatency;
  last_sound_ = host_now;
  last_on_ = last_t_ = 0;
  opened_at_ = std::chrono::steady_clock::now();
  ahead_ = 0;
  callbacks_ = 0;
  settled_ = false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOut::close_device() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  renderer_.reset();
}

void AudioOut::update(const pc98::Beeper& beeper, bool sound_due, pc98::Micros host_now) {
  if (!subsystem_ || silent_) {
    fed_ = beeper.end_index();
    return;
  }
  const bool fresh = fed_ < beeper.end_index();
  if (fresh) last_sound_ = host_now;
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
  if (!sound_due && !heard_.is_on() && host_now - last_sound_ > kIdle) close_device();
}

void AudioOut::feed(const pc98::Beeper& beeper) {
  if (fed_ == beeper.end_index()) return;
  SDL_LockAudioDevice(device_);
  follow_device_clock();
  for (; fed_ < beeper.end_index(); ++fed_) {
    const pc98::Beeper::Event& e = beeper.at(fed_);
    // Never before the last event: a resync must not reorder what was recorded in order.
    pc98::Micros t = std::max<pc98::Micros>(e.t - origin_, last_t_);
    last_t_ = t;
    if (e.on) {
      heard_.sound(t, e.hz);
      last_on_ = t;
      continue;
    }
    // On real time a switch-on and the switch-off right after it are a few microseconds
    // apart; as one instant they are the click the renderer makes audible.
    if (heard_.is_on() && t - last_on_ < kClickWindow) t = last_on_;
    heard_.nosound(t);
  }
  // What the renderer has played is not needed again.
  heard_.trim_before(renderer_->next_event());
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::follow_device_clock() {
  constexpr long kSettleCallbacks = 200;  // about two seconds of 10 ms buffers
  if (callbacks_ < kSettleCallbacks) return;
  if (!settled_) {
    settled_ahead_ = ahead_;
    settled_ = true;
    return;
  }
  const auto drift = static_cast<pc98::Micros>(ahead_ - settled_ahead_);
  if (drift >= kResync || drift <= -kResync) {
    // A card that runs fast has played more samples than our clock says: place new
    // events later by as much, and the other way round.
    origin_ -= drift;
    settled_ahead_ += static_cast<double>(drift);
  }
}

void AudioOut::callback(void* self, Uint8* stream, int len) {
  auto* out = static_cast<AudioOut*>(self);
  const double elapsed =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - out->opened_at_)
          .count();
  const double rendered =
      static_cast<double>(out->renderer_->position()) * 1e6 / out->renderer_->sample_rate();
  const double ahead = rendered - elapsed;
  out->ahead_ = out->callbacks_ == 0 ? ahead : out->ahead_ + 0.01 * (ahead - out->ahead_);
  ++out->callbacks_;
  // The renderer sets the level itself: its square wave swings a quarter of full scale.
  auto* samples = reinterpret_cast<float*>(stream);
  const std::size_t n = static_cast<std::size_t>(len) / sizeof(float);
  out->renderer_->render(samples, n);
  if (const float gain = out->gain_.load(); gain != 1.0f) {
    for (std::size_t i = 0; i < n; ++i) samples[i] *= gain;
  }
}

}  // namespace torikago::host
