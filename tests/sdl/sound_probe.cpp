// sdl_sound_probe: the real game on the desktop host, with SDL's disk audio driver
// recording what the player would hear. When the run ends (the test closes the window)
// the recording is checked against the beeper's own record of the run:
//  - the first note of the tune begins one second after the board was drawn, and is
//    heard one fixed output latency after its recorded time;
//  - it sounds at the tune's first pitch;
//  - the click of the music stop is heard where the record puts it, as a short tick.
// Needs SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE. The probe plays by itself: once the
// menu's idle device has closed it types "0"; it types "m" in the silence after the
// first note, so that the click stands alone; and once the device has gone idle and
// closed again, every sample is on disk and the run ends. The recording then holds the
// device's second opening, made when the music started (the disk driver starts its file
// afresh at each opening).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "host/sdl/audio_out.h"
#include "host/sdl/sdl_host.h"
#include "pc98/machine.h"
#include "sound/music.h"

namespace {

using torikago::host::AudioOut;
using torikago::pc98::Micros;

// The desktop host, watched: when the music first became due, and when the screen last
// changed.
class WatchedHost final : public torikago::pc98::Host {
 public:
  void bind(torikago::pc98::Machine& m) { inner_.attach(m); }

  std::string open_display() override { return inner_.open_display(); }
  void close_display() override { inner_.close_display(); }
  Micros now() const override { return inner_.now(); }
  void wait(Micros deadline, bool until_key) override {
    if (machine_ != nullptr && machine_->generation() != generation_) {
      generation_ = machine_->generation();
      changes_.push_back(inner_.now());
    }
    // The host opens its sound device in this wait, as the music step is now pending.
    if (machine_ != nullptr && due_ < 0 && machine_->timer().pending &&
        machine_->timer().callback) {
      due_ = inner_.now();
    }
    // A key wait is looked in on now and then: the device closes while it lasts.
    for (;;) {
      play_along();
      inner_.wait(std::min(deadline, inner_.now() + kLookIn), until_key);
      if (inner_.now() >= deadline || (until_key && machine_ != nullptr && !machine_->keys.empty()))
        return;
    }
  }
  torikago::pc98::TimeOfDay time_of_day(Micros t) const override { return inner_.time_of_day(t); }
  void console_written(std::string_view utf8) override { inner_.console_written(utf8); }
  torikago::pc98::Storage& storage() override { return inner_.storage(); }

  Micros due() const { return due_; }
  // The last screen change seen before time t.
  Micros last_change_before(Micros t) const {
    Micros last = -1;
    for (Micros c : changes_) {
      if (c < t) last = c;
    }
    return last;
  }

 private:
  static constexpr Micros kLookIn = 20 * torikago::pc98::kMillisecond;

  // What the probe types, each at its moment; the end of the run once the last sound is
  // on disk.
  void play_along() {
    if (machine_ == nullptr) return;
    const bool open = inner_.sound_open();
    // The menu's idle device has closed: the stage opens it afresh.
    if (opened_ == 1 && !open && !typed_stage_) {
      machine_->keys.push('0');
      typed_stage_ = true;
    }
    if (open && opened_ == (typed_stage_ ? 1 : 0)) ++opened_;
    // The first note is over: back to the menu, which stops the music with its click.
    if (!typed_menu_ && machine_->beeper.end_index() == 2 && !machine_->beeper.is_on()) {
      machine_->keys.push('m');
      typed_menu_ = true;
    }
    // The click is followed by silence, which closes the device: all of it is written.
    if (typed_menu_ && opened_ == 2 && !open)
      throw torikago::pc98::Quit{torikago::pc98::Quit::Why::Stopped};
  }

  torikago::host::SdlHost inner_;
  int opened_ = 0;  // openings of the device seen: the menu's, then the stage's
  bool typed_stage_ = false;
  Micros due_ = -1;
  std::uint64_t generation_ = 0;
  std::vector<Micros> changes_;
  bool typed_menu_ = false;
};

int failures = 0;

void check(bool ok, const char* what, double got, double want) {
  std::printf("%s %s: %.2f (expected %.2f)\n", ok ? "ok:" : "FAIL:", what, got, want);
  if (!ok) ++failures;
}

std::vector<float> read_samples(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<float> s;
  float x = 0;
  while (in.read(reinterpret_cast<char*>(&x), sizeof x)) s.push_back(x);
  return s;
}

// The first sharp rise from `from` on: a switch-on of the square wave (a whole edge
// within one sample), which a decaying tail never makes.
std::optional<std::size_t> edge(const std::vector<float>& s, std::size_t from) {
  for (std::size_t i = std::max<std::size_t>(from, 1); i < s.size(); ++i) {
    if (s[i] - s[i - 1] > 0.1f) return i;
  }
  return std::nullopt;
}

// Rising zero crossings per second over [from, from + n).
double pitch(const std::vector<float>& s, std::size_t from, std::size_t n, int rate) {
  int rises = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = from + 1; i < from + n && i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (rises == 0) first = i;
      last = i;
      ++rises;
    }
  }
  if (rises < 2) return 0;
  return (rises - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

// The click in the recording: where the record puts it after the first note (whose onset
// is at `start`), by the stream's own clock, and over at once.
void check_click(const std::vector<float>& s, std::size_t start,
                 const std::vector<torikago::pc98::Beeper::Event>& heard) {
  const int rate = AudioOut::kRate;
  const auto note = heard[0];
  const auto click = heard[heard.size() - 2];
  // The stream's speed against our clock, from the note's length: its edges come every
  // half period until its end, then silence until the click.
  const auto note_off = heard[1];
  std::size_t note_end = start;
  for (std::size_t i = start + 1; i < s.size() && i - note_end < rate / 200; ++i) {
    if (std::fabs(s[i] - s[i - 1]) > 0.05f) note_end = i;
  }
  const double speed =
      static_cast<double>(note_end - start) * 1e6 / rate / static_cast<double>(note_off.t - note.t);
  std::printf("the stream's speed against our clock: %.4f\n", speed);

  // The click: where the record puts it relative to the note (by the stream's clock),
  // and over at once.
  const double click_ms = static_cast<double>(click.t - note.t) / 1e3 * speed;
  const auto from = start + static_cast<std::size_t>((click_ms - 5) * rate / 1000);
  const auto tick = edge(s, from);
  const double tick_ms = tick ? static_cast<double>(*tick - start) * 1e3 / rate : -1;
  check(tick && std::fabs(tick_ms - click_ms) < 3, "click after the first note's onset, ms",
        tick_ms, click_ms);
  if (tick) {
    // A lone period of a high tone: its edges are all within a millisecond.
    std::size_t last_edge = 0;
    for (std::size_t i = *tick + 1; i < s.size() && i < *tick + rate / 10; ++i) {
      if (std::fabs(s[i] - s[i - 1]) > 0.05f) last_edge = i - *tick;
    }
    const double span_ms = static_cast<double>(last_edge) * 1e3 / rate;
    check(span_ms < 1, "click's edges span, ms", span_ms,
          1e3 / torikago::pc98::BeeperRenderer::kClickHz);
  }
}

}  // namespace

int main() {
  const char* file = std::getenv("SDL_DISKAUDIOFILE");
  if (file == nullptr) {
    std::fprintf(stderr, "sdl_sound_probe: set SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE\n");
    return 2;
  }
  WatchedHost host;
  std::vector<torikago::pc98::Beeper::Event> heard;
  {
    torikago::pc98::Machine machine(host);
    host.bind(machine);
    try {
      torikago::game::run_program(machine);
    } catch (const torikago::pc98::Quit&) {
    }
    heard = machine.beeper.events();
  }
  // The host is still alive but its device is closed once the display is: the whole
  // recording is on disk only after the run, so close it now.
  host.close_display();

  const int rate = AudioOut::kRate;
  const std::vector<float> s = read_samples(file);
  if (heard.size() < 3 || !heard[0].on) {
    std::printf("FAIL: the run made no note (%zu beeper events)\n", heard.size());
    return 1;
  }
  const auto note = heard[0];
  const auto click = heard[heard.size() - 2];
  const bool clicked = click.on && !heard.back().on &&
                       heard.back().t - click.t < AudioOut::kClickWindow && click.hz == 2000;
  check(clicked, "the run ends with the music stop's click", click.hz, 2000);

  const Micros board = host.last_change_before(note.t);
  check(std::llabs(note.t - board - 1000000) < 30000, "first note after the board, ms",
        static_cast<double>(note.t - board) / 1e3, 1000);
  check(note.hz == torikago::sound::rinji1[0], "recorded pitch, Hz", note.hz,
        torikago::sound::rinji1[0]);

  // Sample 0 is the stream's first buffer, which the disk driver asks for as the device
  // opens and writes at once; an event sounds one buffer and the margin after its time.
  const double buffer_ms = 1e3 * AudioOut::kBufferSamples / AudioOut::kRate;
  const double want_ms =
      static_cast<double>(note.t - host.due() + AudioOut::kMargin) / 1e3 + buffer_ms;
  const auto start = edge(s, 0);
  const double got_ms = start ? static_cast<double>(*start) * 1e3 / rate : -1;
  // The disk driver paces itself in whole milliseconds, so its stream runs a few per
  // cent faster or slower than our clock, and the host follows the stream's clock from
  // its first buffer on: by the note, the stream may be that much off.
  check(start && got_ms > want_ms * 0.9 - 5 && got_ms < want_ms * 1.1 + 25,
        "first note heard at, ms into the recording", got_ms, want_ms);
  if (!start) return 1;

  const double hz = pitch(s, *start, static_cast<std::size_t>(rate) / 4, rate);
  check(std::fabs(hz - note.hz) < note.hz * 0.01, "heard pitch, Hz", hz, note.hz);

  check_click(s, *start, heard);
  return failures == 0 ? 0 : 1;
}
