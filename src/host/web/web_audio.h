#pragma once
// The beeper's sound on the page. Every switch-on and switch-off is placed from its
// recorded time with one fixed latency and rendered by the desktop's band-limited
// renderer. The page is handed the sound ahead of the speaker, beyond what is final: the
// wave as it goes on with no further switch. What it holds is handed again only from the
// moment a switch changed it, or when it runs short, so a held note costs the page a
// block now and then rather than one every wait, and sounds on through a stall of the
// page's thread. The page plays only what is handed over: a block that comes too late
// is dropped, never played as a burst, and while the page is hidden nothing is rendered
// at all.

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
  // While sound plays, the waits come back this often to hand over what a switch changed;
  // it must stay well under kLatency - kLag. Each return costs the page a task.
  static constexpr pc98::Micros kFeedInterval = 12 * pc98::kMillisecond;
  // What becomes final is rendered in steps at least this long: the program's waits come
  // back far more often than sound needs.
  static constexpr pc98::Micros kMinBlock = 3 * pc98::kMillisecond;
  // A block starting less than this ahead of the speaker, or this much more than the
  // latency ahead, shows the two clocks apart: the timeline starts afresh.
  static constexpr double kMinAheadMs = 2.0;
  static constexpr double kMaxExtraAheadMs = 25.0;
  // The page always holds at least this much beyond what is final, so a note goes on
  // through a stall of the page's thread shorter than this (and the latency), instead of
  // falling silent until the page is back. Running short of it, the page is handed up to
  // kAhead beyond what is final: each block is a node of the page's audio graph.
  static constexpr pc98::Micros kHedge = 80 * pc98::kMillisecond;
  static constexpr pc98::Micros kAhead = 200 * pc98::kMillisecond;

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
  // Hands the page `block`, which starts at sample `at`, followed by the wave going on
  // from `ahead` until kAhead beyond the final edge `end`.
  void hand_over(std::int64_t at, std::int64_t end);

  std::size_t fed_ = 0;       // number of the machine's next event to hand over
  pc98::Micros origin_ = 0;   // real time that sample 0 stands for, latency included
  SoundIdle idle_;            // on real time: silence this long ends the timeline
  pc98::HeardBeeper heard_;   // the events on the timeline's own time
  pc98::Beeper::Event tone_;  // the beeper's state after the events taken so far
  bool first_block_ = true;
  bool restart_ = false;
  bool asleep_ = false;  // the page's output sleeps; open() wakes it
  // What is final; and the wave going on from it, at the end of what the page holds.
  // While no switch came since that was handed over, it is what the final renderer
  // will render.
  std::unique_ptr<pc98::BeeperRenderer> renderer_;
  std::unique_ptr<pc98::BeeperRenderer> ahead_;
  bool changed_ = true;  // a switch came since the page was handed what it holds
  std::vector<float> block_;
};

}  // namespace torikago::host
