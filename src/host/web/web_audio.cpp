#include "host/web/web_audio.h"

#include "host/web/page_calls.h"

namespace torikago::host {

bool WebAudio::open(pc98::Micros real_now) {
  const int rate = page::audio_rate();
  if (rate <= 0) return false;
  heard_.restart();
  // A timeline starts afresh (the page fell behind, or is shown again) while the beeper
  // may be sounding: the restart is the output's, not the beeper's, so that note sounds
  // from the new start to its end.
  if (tone_.on) heard_.add(tone_, 0);
  renderer_ = std::make_unique<pc98::BeeperRenderer>(heard_.record(), rate);
  origin_ = real_now - kLatency;
  idle_.heard(real_now);
  first_block_ = true;
  restart_ = false;
  asleep_ = false;
  page::audio_start(0);
  return true;
}

void WebAudio::close() {
  if (renderer_) page::audio_stop();
  renderer_.reset();
}

void WebAudio::sleep() {
  close();
  page::audio_sleep();
  asleep_ = true;
}

void WebAudio::update(const pc98::Beeper& beeper, bool sound_due, pc98::Micros host_now,
                      pc98::Micros late) {
  const pc98::Micros real_now = host_now + late;
  if (restart_ || page::hidden()) close();
  const bool fresh = fed_ < beeper.end_index();
  if (fresh) idle_.heard(real_now);
  // Hidden, or not yet allowed to sound: what happens meanwhile is never heard later.
  if (!active() && (page::hidden() || !(fresh || sound_due) || !open(real_now))) {
    fed_ = beeper.end_index();
    tone_ = {0, beeper.is_on(), static_cast<std::uint16_t>(beeper.pitch())};
    // However the timeline ended (idle, a restart, hidden), with nothing to sound the
    // output sleeps.
    if (!(fresh || sound_due) && !asleep_) sleep();
    return;
  }
  feed(beeper, late);
  render_until(real_now - kLag);
  if (idle_.idle(sound_due, heard_.record().is_on(), real_now)) {
    sleep();  // the output itself sleeps until the next tone
  }
}

void WebAudio::feed(const pc98::Beeper& beeper, pc98::Micros late) {
  for (; fed_ < beeper.end_index(); ++fed_) {
    const pc98::Beeper::Event& e = beeper.at(fed_);
    tone_ = {0, e.on, e.hz};
    // Never before the last event, and never before the opening (time 0).
    heard_.add(e, e.t + late - origin_);
  }
}

void WebAudio::render_until(pc98::Micros real_time) {
  const std::int64_t end =
      pc98::BeeperRenderer::samples_until(real_time - origin_, renderer_->sample_rate());
  const std::int64_t at = renderer_->position();
  if (end - at < pc98::BeeperRenderer::samples_until(kMinBlock, renderer_->sample_rate())) return;
  block_.resize(static_cast<std::size_t>(end - at));
  renderer_->render(block_.data(), block_.size());
  // The tone as it would go on with no further switch, from a copy of the renderer, so
  // that the block after it continues the wave itself.
  if (heard_.record().is_on()) {
    pc98::BeeperRenderer ahead = *renderer_;
    hedge_.resize(static_cast<std::size_t>(
        pc98::BeeperRenderer::samples_until(kHedge, renderer_->sample_rate())));
    ahead.render(hedge_.data(), hedge_.size());
  } else {
    hedge_.clear();
  }
  // What the renderer has played is not needed again.
  heard_.record().trim_before(renderer_->next_event());
  const double ahead = page::audio_queue(block_.data(), static_cast<int>(block_.size()), at);
  page::audio_hedge(hedge_.data(), static_cast<int>(hedge_.size()), end);
  const double latency_ms = static_cast<double>(kLatency) / 1000.0;
  // The first block starts at the opening itself, partly in the past by design.
  if (!first_block_ && (ahead < kMinAheadMs || ahead > latency_ms + kMaxExtraAheadMs)) {
    restart_ = true;
  }
  first_block_ = false;
}

}  // namespace torikago::host
