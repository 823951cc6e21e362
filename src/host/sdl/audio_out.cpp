#include "host/sdl/audio_out.h"

#include <algorithm>

#include "host/sdl/quiet_stderr.h"

namespace torikago::host {

std::string AudioOut::open(pc98::Micros host_now) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  subsystem_ = true;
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
  if (device_ == 0) {
    std::string reason = SDL_GetError();
    // Without a device the subsystem would keep a thread that watches for new ones.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return reason;
  }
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
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void AudioOut::feed(const std::vector<pc98::Beeper::Event>& events) {
  if (device_ == 0 || fed_ == events.size()) return;
  SDL_LockAudioDevice(device_);
  for (; fed_ < events.size(); ++fed_) {
    const pc98::Beeper::Event& e = events[fed_];
    pc98::Micros t = std::max<pc98::Micros>(e.t - origin_, 0);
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
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::callback(void* self, Uint8* stream, int len) {
  auto* out = static_cast<AudioOut*>(self);
  // The renderer sets the level itself: its square wave swings a quarter of full scale.
  out->renderer_->render(reinterpret_cast<float*>(stream),
                         static_cast<std::size_t>(len) / sizeof(float));
}

}  // namespace torikago::host
