#pragma once
// The beeper's sound on the page. Every switch-on and switch-off is placed from its
// recorded time with one fixed latency, rendered by the desktop's band-limited renderer
// and handed to the page in short blocks scheduled ahead of the speaker. The page plays
// only what is handed over: a block that comes too late is dropped, never played as a
// burst, and while the page is hidden nothing is rendered at all.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/common/output_pace.h"
#include "pc98/beeper.h"
#include "pc98/beeper_render.h"
#include "pc98/heard_beeper.h"

namespace torikago::host {

class WebAudio {
 public:
  // An event sounds this long after its time, before the browser's own output latency.
  static constexpr pc98::Micros kLatency = 40 * pc98::kMillisecond;
  // Samples are rendered up to this long before now: a music step fires in the wait
  // that reaches its due time, a little after it, and must still find its samples
  // unrendered.
  static constexpr pc98::Micros kLag = 6 * pc98::kMillisecond;
  // While sound plays, the waits come back this often to hand over the next block; it
  // must stay well under kLatency - kLag. Each return costs the page a task and an audio
  // node: twice as often doubles the page's CPU while music plays.
  static constexpr pc98::Micros kFeedInterval = 12 * pc98::kMillisecond;
  // Blocks are at least this long: each is a node of the page's audio graph, and the
  // program's waits come back far more often than sound needs.
  static constexpr pc98::Micros kMinBlock = 3 * pc98::kMillisecond;
  // A block starting less than this ahead of the speaker, or this much more than the
  // latency ahead, shows the two clocks apart: the timeline starts afresh.
  static constexpr double kMinAheadMs = 2.0;
  static constexpr double kMaxExtraAheadMs = 25.0;
  // While a tone sounds, each block is followed by this much more of it, played only if
  // the next block does not come in time (the page's thread stalled): the note goes on
  // through a stall shorter than this, instead of falling silent until the page is back.
  static constexpr pc98::Micros kHedge = 80 * pc98::kMillisecond;

  // At every wait: hands over the events recorded since the last call and renders what
  // is due. sound_due: a tone is sounding or a music step is pending. The host's clock
  // runs behind real time by `late` (the time the browser woke the program late); the
  // sound keeps real time, so each event is placed at its time plus that.
  void update(const pc98::Beeper& beeper, bool sound_due, pc98::Micros host_now, pc98::Micros late);
  // The number of the next event of the machine's beeper not yet taken: the ones before
  // it may be trimmed from the machine's record.
  std::size_t taken() const { return fed_; }
  // While true the waits must return every kFeedInterval.
  bool active() const { return renderer_ != nullptr; }
  void close();
  // Closes the timeline and lets the page's output sleep (the program has ended).
  void sleep();

 private:
  bool open(pc98::Micros real_now);
  void feed(const pc98::Beeper& beeper, pc98::Micros late);
  void render_until(pc98::Micros real_time);

  std::size_t fed_ = 0;       // number of the machine's next event to hand over
  pc98::Micros origin_ = 0;   // real time that sample 0 stands for, latency included
  SoundIdle idle_;            // on real time: silence this long ends the timeline
  pc98::HeardBeeper heard_;   // the events on the timeline's own time
  pc98::Beeper::Event tone_;  // the beeper's state after the events taken so far
  bool first_block_ = true;
  bool restart_ = false;
  bool asleep_ = false;  // the page's output sleeps; open() wakes it
  std::unique_ptr<pc98::BeeperRenderer> renderer_;
  std::vector<float> block_;
  std::vector<float> hedge_;
};

}  // namespace torikago::host
