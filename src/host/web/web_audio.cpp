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
  ahead_.reset();
  changed_ = true;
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
  ahead_.reset();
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
    changed_ = true;
    tone_ = {0, e.on, e.hz};
    // Never before the last event, and never before the opening (time 0).
    heard_.add(e, e.t + late - origin_);
  }
}

void WebAudio::render_until(pc98::Micros real_time) {
  const int rate = renderer_->sample_rate();
  const std::int64_t end = pc98::BeeperRenderer::samples_until(real_time - origin_, rate);
  const std::int64_t at = renderer_->position();
  if (end - at < pc98::BeeperRenderer::samples_until(kMinBlock, rate)) return;
  block_.resize(static_cast<std::size_t>(end - at));
  renderer_->render(block_.data(), block_.size());
  // What the renderer has played is not needed again.
  heard_.record().trim_before(renderer_->next_event());
  if (changed_) {
    // The page's sound from `at` on is not what it holds: it is handed over again.
    ahead_ = std::make_unique<pc98::BeeperRenderer>(*renderer_);
    hand_over(at, end);
  } else if (ahead_->position() - end < pc98::BeeperRenderer::samples_until(kHedge, rate)) {
    block_.clear();
    hand_over(ahead_->position(), end);
  }
}

void WebAudio::hand_over(std::int64_t at, std::int64_t end) {
  const int rate = renderer_->sample_rate();
  const std::size_t final_part = block_.size();
  const std::int64_t from = ahead_->position();
  block_.resize(final_part + static_cast<std::size_t>(
                                 end + pc98::BeeperRenderer::samples_until(kAhead, rate) - from));
  ahead_->render(block_.data() + final_part, block_.size() - final_part);
  changed_ = false;
  const double start_ahead = page::audio_queue(block_.data(), static_cast<int>(block_.size()), at);
  // How far ahead of the speaker the final edge is: its place is fixed by the latency.
  const double ahead = start_ahead + 1000.0 * static_cast<double>(end - at) / rate;
  const double latency_ms = static_cast<double>(kLatency) / 1000.0;
  // The first block starts at the opening itself, partly in the past by design.
  if (!first_block_ && (ahead < kMinAheadMs || ahead > latency_ms + kMaxExtraAheadMs)) {
    restart_ = true;
  }
  first_block_ = false;
}

}  // namespace torikago::host
