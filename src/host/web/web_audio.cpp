#include "host/web/web_audio.h"

#include <algorithm>

#include "host/web/page_calls.h"

namespace torikago::host {

bool WebAudio::open(pc98::Micros real_now) {
  const int rate = page::audio_rate();
  if (rate <= 0) return false;
  heard_ = pc98::Beeper{};
  renderer_ = std::make_unique<pc98::BeeperRenderer>(heard_, rate);
  origin_ = real_now - kLatency;
  last_sound_ = real_now;
  last_on_ = last_t_ = 0;
  first_block_ = true;
  restart_ = false;
  page::audio_start(0);
  return true;
}

void WebAudio::close() {
  if (renderer_) page::audio_stop();
  renderer_.reset();
}

void WebAudio::update(const pc98::Beeper& beeper, bool sound_due, pc98::Micros host_now,
                      pc98::Micros late) {
  const pc98::Micros real_now = host_now + late;
  if (restart_ || page::hidden()) close();
  const bool fresh = fed_ < beeper.end_index();
  if (fresh) last_sound_ = real_now;
  // Hidden, or not yet allowed to sound: what happens meanwhile is never heard later.
  if (!active() && (page::hidden() || !(fresh || sound_due) || !open(real_now))) {
    fed_ = beeper.end_index();
    return;
  }
  feed(beeper, late);
  render_until(real_now - kLag);
  if (!sound_due && !heard_.is_on() && real_now - last_sound_ > kIdle) close();
}

void WebAudio::feed(const pc98::Beeper& beeper, pc98::Micros late) {
  for (; fed_ < beeper.end_index(); ++fed_) {
    const pc98::Beeper::Event& e = beeper.at(fed_);
    // Never before the last event, and never before the opening.
    pc98::Micros t = std::max<pc98::Micros>(e.t + late - origin_, last_t_);
    last_t_ = t;
    if (e.on) {
      heard_.sound(t, e.hz);
      last_on_ = t;
      continue;
    }
    // On real time a switch-on and the switch-off right after it are microseconds apart;
    // as one instant they are the click the renderer makes audible.
    if (heard_.is_on() && t - last_on_ < kClickWindow) t = last_on_;
    heard_.nosound(t);
  }
}

void WebAudio::render_until(pc98::Micros real_time) {
  const std::int64_t end =
      pc98::BeeperRenderer::samples_until(real_time - origin_, renderer_->sample_rate());
  const std::int64_t at = renderer_->position();
  if (end - at < pc98::BeeperRenderer::samples_until(kMinBlock, renderer_->sample_rate())) return;
  block_.resize(static_cast<std::size_t>(end - at));
  renderer_->render(block_.data(), block_.size());
  // What the renderer has played is not needed again.
  heard_.trim_before(renderer_->next_event());
  const double ahead = page::audio_queue(block_.data(), static_cast<int>(block_.size()), at);
  const double latency_ms = static_cast<double>(kLatency) / 1000.0;
  // The first block starts at the opening itself, partly in the past by design.
  if (!first_block_ && (ahead < kMinAheadMs || ahead > latency_ms + kMaxExtraAheadMs)) {
    restart_ = true;
  }
  first_block_ = false;
}

}  // namespace torikago::host
