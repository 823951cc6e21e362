#include "host/sdl/audio_out.h"

#include <algorithm>

namespace torikago::host {

std::string AudioOut::open(pc98::Micros host_now) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &AudioOut::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return SDL_GetError();
  renderer_ = std::make_unique<pc98::BeeperRenderer>(heard_, got.freq);
  // Sample 0 plays now; an event at host time t sounds kLatency later.
  origin_ = host_now - kLatency;
  SDL_PauseAudioDevice(device_, 0);
  return "";
}

void AudioOut::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  renderer_.reset();
}

void AudioOut::feed(const std::vector<pc98::Beeper::Event>& events) {
  if (device_ == 0 || fed_ == events.size()) return;
  SDL_LockAudioDevice(device_);
  for (; fed_ < events.size(); ++fed_) {
    const pc98::Beeper::Event& e = events[fed_];
    const pc98::Micros t = std::max<pc98::Micros>(e.t - origin_, 0);
    if (e.on) {
      heard_.sound(t, e.hz);
    } else {
      heard_.nosound(t);
    }
  }
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::callback(void* self, Uint8* stream, int len) {
  auto* out = static_cast<AudioOut*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  const auto n = static_cast<std::size_t>(len) / sizeof(float);
  out->renderer_->render(samples, n);
  for (std::size_t i = 0; i < n; ++i) samples[i] *= kVolume;
}

}  // namespace torikago::host
