#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

#include "host/common/frame_gate.h"
#include "host/posix/idle_processors.h"
#include "host/sdl/audio_out.h"
#include "host/sdl/key_map.h"
#include "host/sdl/quiet_stderr.h"
#include "host/sdl/sdl_window.h"
#include "host/sdl/signal_watch.h"
#include "host/sdl/volume.h"
#include "host/sdl/window_icon.h"
#include "pc98/key_codes.h"
#include "pc98/local_time.h"
#include "pc98/machine.h"

namespace torikago::host {

namespace {

using pc98::kMillisecond;
using pc98::Micros;

// The longest a short pause goes without a look at the event queue.
constexpr Micros kPumpInterval = 8 * kMillisecond;

// How long the window's title shows the sound level after F8, F9 or F10.
constexpr Micros kTitleShown = 2000 * kMillisecond;
constexpr const char* kTitle = "torikago";

// A display that only pretends: SDL falls back to these when there is no real one.
bool is_pretend_driver(const char* name) {
  if (name == nullptr) return true;
  const std::string_view n(name);
  return n == "offscreen" || n == "dummy";
}

}  // namespace

struct SdlHost::Desktop {
  Desktop(SdlHost& h, Settings s, std::filesystem::path file)
      : host(h),
        settings(std::move(s)),
        settings_file(std::move(file)),
        volume(settings.volume, settings.muted) {}
  ~Desktop() {
    close();
    signals.stop();
    if (sdl) SDL_Quit();
  }

  pc98::Machine* machine() { return host.machine_; }
  Micros now() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  }

  std::string open();
  void close();
  void wait(Micros deadline, bool until_key);
  void wait_without_display(Micros deadline, bool until_key);
  void handle(const SDL_Event& e);
  void type(std::uint8_t key);
  void present_if_changed(Micros t);
  void keep_going();
  void beeper_switched();
  void feed_sound();
  void sleep_until(Micros wake);
  // The keys that belong to the window, never to the game: true if k was one.
  bool window_key(const SDL_Keysym& k, bool repeat);
  void sound_level_changed();
  int window_scale() const;
  void remember_scale();
  void save();
  [[noreturn]] void quit();

  SdlHost& host;
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  const std::chrono::system_clock::time_point wall_start = std::chrono::system_clock::now();
  bool sdl = false;  // SDL is initialised and must be shut down
  SignalWatch signals;
  SdlWindow window;
  AudioOut audio;
  KeyboardBytes keyboard;
  StickDirections stick;
  std::vector<SDL_GameController*> pads;
  FrameGate frames;                   // when the screen is shown
  Micros last_pump = -kPumpInterval;  // when the event queue was last looked at
  bool quitting = false;
  Settings settings;
  std::filesystem::path settings_file;  // empty: the settings are not kept
  bool save_failure_told = false;
  Volume volume;
  PadMenuDial dial;               // the pad's stage digits and Q
  Micros title_until = -1;        // the title shows the sound level until this time
  int opened_scale = 0;           // the window's scale as it opened
  bool watching = false;          // a replay types the keys; the player's only steer it
  bool playback_changed = false;  // the playback went on or stepped: the wait ends
  // The event another thread of the program's sends to end a key wait (Host::waker), and
  // whether one came.
  Uint32 wake_event = static_cast<Uint32>(-1);
  bool woken = false;
  void steer_playback(std::uint8_t key);
  void show_title();
};

std::string SdlHost::Desktop::open() {
  const bool asked_for_driver = std::getenv("SDL_VIDEODRIVER") != nullptr;
  int failed = 0;
  // SDL's own handlers would only set a flag that a sleeping event loop never sees.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  signals.block();
  {
    QuietStderr quiet;
    failed = SDL_Init(SDL_INIT_VIDEO);
  }
  // Until a window is up a signal ends the game as it always would.
  signals.start();
  if (failed != 0) {
    SDL_Quit();
    return "no display found";
  }
  if (!asked_for_driver && is_pretend_driver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    return "no display found";
  }
  sdl = true;
  if (std::string reason =
          window.open(kTitle, settings.scale, settings.picture, settings.fullscreen);
      !reason.empty()) {
    return reason;
  }
  set_window_icon(window.handle());
  show_title();
  opened_scale = window_scale();
  if (settings.fullscreen) window.toggle_fullscreen();
  signals.set_window_up(true);
  // Printable keys arrive as the text the desktop's layout makes of them.
  SDL_StartTextInput();
  // Gamepads are a bonus: without them the keyboard still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (std::string reason = audio.open(now()); !reason.empty()) {
    std::cerr << "torikago: playing without sound: " << reason << "\n";
  }
  audio.set_gain(volume.gain());
  return "";
}

void SdlHost::Desktop::close() {
  signals.set_window_up(false);
  remember_scale();
  audio.close();
  for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
  pads.clear();
  window.close();
}

void SdlHost::Desktop::quit() {
  quitting = true;
  throw pc98::Quit{pc98::Quit::Why::Closed};
}

void SdlHost::Desktop::save() {
  if (settings_file.empty()) return;
  // A file that cannot be written is told once a run, not at every key.
  if (const std::string error = save_settings(settings_file, settings);
      !error.empty() && !save_failure_told) {
    std::cerr << "torikago: settings not saved: " << printable(error) << "\n";
    save_failure_told = true;
  }
}

void SdlHost::Desktop::sound_level_changed() {
  audio.set_gain(volume.gain());
  SDL_SetWindowTitle(window.handle(), volume.title().c_str());
  title_until = now() + kTitleShown;
  settings.volume = volume.percent();
  settings.muted = volume.muted();
  save();
}

int SdlHost::Desktop::window_scale() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window.handle(), &w, &h);
  return std::max(1, std::min(w / pc98::kScreenWidth, h / pc98::kScreenHeight));
}

// A window the player has made bigger or smaller opens at that whole-number scale next
// time. In full screen the window's own size says nothing, and a window left as it
// opened writes nothing.
void SdlHost::Desktop::remember_scale() {
  if (!window.is_open() || settings.fullscreen) return;
  const int scale = window_scale();
  if (scale == opened_scale || scale == settings.scale) return;
  settings.scale = scale;
  save();
}

bool SdlHost::Desktop::window_key(const SDL_Keysym& k, bool repeat) {
  // Held, the sound steps repeat; the switches do not.
  switch (host::window_key(k.sym, k.mod)) {
    case WindowKey::none:
      return false;
    case WindowKey::full_screen:
      if (!repeat) {
        window.toggle_fullscreen();
        settings.fullscreen = !settings.fullscreen;
        save();
      }
      return true;
    case WindowKey::picture_fit:
      // From what is shown to the other: whole numbers with black around, or as large as fits.
      if (!repeat) {
        settings.picture =
            window.shown_fit() == PictureFit::whole ? PictureFit::fit : PictureFit::whole;
        window.set_fit(settings.picture);
        save();
      }
      return true;
    case WindowKey::mute:
      if (!repeat) volume.toggle_mute();
      break;
    case WindowKey::quieter:
      volume.down();
      break;
    case WindowKey::louder:
      volume.up();
      break;
  }
  sound_level_changed();
  return true;
}

void SdlHost::Desktop::type(std::uint8_t key) {
  if (watching) {
    steer_playback(key);
    return;
  }
  if (machine() != nullptr) machine()->keys.push(key);
}

void SdlHost::Desktop::steer_playback(std::uint8_t key) {
  pc98::Machine* m = machine();
  if (m == nullptr) return;
  pc98::KeyPlayback& p = m->playback;
  if (key == pc98::kKeySpace) {
    if (p.paused()) {
      p.go_on(now());
    } else {
      p.pause(now());
    }
    playback_changed = true;
    show_title();
  } else if (key == '.') {
    p.step(now(), m->keys);
  } else if (key == pc98::kKeyEsc) {
    quitting = true;
  }
}

// While a replay is watched the title says so, and whether it is paused.
void SdlHost::Desktop::show_title() {
  if (!window.is_open() || title_until >= 0) return;
  const bool paused = machine() != nullptr && machine()->playback.paused();
  SDL_SetWindowTitle(window.handle(), !watching ? kTitle
                                      : paused  ? "torikago - replay, paused (Space goes on)"
                                                : "torikago - replay");
}

void SdlHost::Desktop::handle(const SDL_Event& e) {
  if (e.type == wake_event) woken = true;
  switch (e.type) {
    case SDL_QUIT:  // the window closed, or SIGINT or SIGTERM
      quitting = true;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      if (window_key(k, e.key.repeat != 0)) break;
      // Held keys repeat as the desktop repeats them.
      for (const char byte : keyboard.key_down(k.scancode, k.sym, k.mod)) {
        type(static_cast<std::uint8_t>(byte));
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (const char byte : keyboard.text(e.text.text)) type(static_cast<std::uint8_t>(byte));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
      auto it = std::find(pads.begin(), pads.end(), gone);
      if (it != pads.end()) {
        SDL_GameControllerClose(*it);
        pads.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
      if (auto byte = button_byte(button)) {
        type(*byte);
      } else if (auto chosen = dial.choose(button)) {
        type(*chosen);
      } else if (dial.turn(button)) {
        SDL_SetWindowTitle(window.handle(), dial.title().c_str());
        title_until = now() + kTitleShown;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (auto byte = stick_motion(stick, static_cast<SDL_GameControllerAxis>(e.caxis.axis),
                                   e.caxis.value)) {
        type(*byte);
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        window.refresh();
      }
      break;
    default:
      break;
  }
}

void SdlHost::Desktop::present_if_changed(Micros t) {
  pc98::Machine* m = machine();
  if (m == nullptr || !window.is_open()) return;
  if (!frames.due(*m, t)) return;
  // Only what changed since the frame on the screen is composed and sent.
  const pc98::ChangedArea::Boxes changed = frames.changed(*m);
  for (int i = 0; i < changed.count; ++i) m->compose(window.frame(), changed.box[i]);
  window.present(changed);
  frames.shown(*m, t, window.frame_interval());
}

void SdlHost::Desktop::wait_without_display(Micros deadline, bool until_key) {
  if (until_key && deadline == pc98::kForever) {
    // A key wait: a line from the terminal when there is one, else no wait at all.
    if (isatty(STDIN_FILENO)) {
      std::string line;
      std::getline(std::cin, line);
    }
    type(pc98::kKeyEnter);
    return;
  }
  const Micros t = now();
  if (deadline > t) SDL_Delay(static_cast<Uint32>((deadline - t + 999) / 1000));
}

void SdlHost::Desktop::feed_sound() {
  pc98::Machine* m = machine();
  audio.update(m->beeper, m->tone_sounding_or_due(), now());
  // The sound output is the machine's only reader of the beeper on the desktop.
  m->beeper.trim_before(audio.taken());
}

// A click is a switch-on and at once a switch-off, and what the game does after it (the
// menu drawn after the music stop) may keep it from its next wait for milliseconds, many
// on a busy machine: handed over with its switch-off, the click leaves with the device's
// next buffers. A switch-on waits for the wait: handed over alone, it might begin to
// sound before the switch-off that makes it a click came.
void SdlHost::Desktop::beeper_switched() {
  pc98::Machine* m = machine();
  if (quitting || !window.is_open() || m == nullptr || m->beeper.is_on()) return;
  feed_sound();
}

void SdlHost::Desktop::keep_going() {
  pc98::Machine* m = machine();
  if (quitting || !window.is_open() || m == nullptr) return;
  feed_sound();
  const Micros t = now();
  if (t - last_pump >= kPumpInterval) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);  // a close only marks the quit, taken at the next wait
    last_pump = t;
  }
  present_if_changed(now());
}

void SdlHost::Desktop::wait(Micros deadline, bool until_key) {
  if (quitting) {
    // While the program unwinds it may still tidy up; only a fresh wait is refused.
    if (std::uncaught_exceptions() > 0) return;
    quit();
  }
  if (!window.is_open()) {
    wait_without_display(deadline, until_key);
    return;
  }
  pc98::Machine* m = machine();
  for (;;) {
    if (m != nullptr) feed_sound();
    // A slide waits a few milliseconds hundreds of times a second: there the queue is
    // looked at once in a while, which is soon enough for keys typed ahead and a close.
    Micros t = now();
    if (until_key || t - last_pump >= kPumpInterval) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) handle(e);
      last_pump = t;
    }
    if (quitting) quit();
    if (until_key && m != nullptr && !m->keys.empty()) break;
    if (std::exchange(woken, false) && until_key) break;
    if (playback_changed) {
      playback_changed = false;
      break;
    }
    t = now();
    if (title_until >= 0 && t >= title_until) {
      title_until = -1;
      show_title();
    }
    present_if_changed(t);
    t = now();
    if (t >= deadline) break;
    // Asleep until an event, the deadline (a timer shot's or the caller's), the next
    // frame of a changed screen, or the sound's own next look: nothing else wakes it.
    Micros wake = std::min(deadline, audio.next_update());
    if (title_until >= 0) wake = std::min(wake, title_until);
    if (m != nullptr && frames.behind(*m)) wake = std::min(wake, frames.next_frame());
    if (!until_key && wake - t < kPumpInterval) {
      // A short pause: a plain sleep, without the event queue's look and poll.
      std::this_thread::sleep_for(std::chrono::microseconds(wake - t));
    } else {
      sleep_until(wake);
      last_pump = now();
    }
  }
  present_if_changed(now());
}

void SdlHost::Desktop::sleep_until(Micros wake) {
  SDL_Event e;
  if (wake == pc98::kForever) {
    if (SDL_WaitEvent(&e)) handle(e);
    return;
  }
  const Micros sleep = wake - now();
  if (sleep >= kMillisecond) {
    // SDL's waits count whole milliseconds; the rest is slept at the next turn.
    const Micros ms = std::min<Micros>(sleep / kMillisecond, 24 * 3600 * 1000);
    if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) handle(e);
  } else if (sleep > 0) {
    usleep(static_cast<useconds_t>(sleep));
  }
}

SdlHost::SdlHost() : SdlHost(Settings{}, {}) {}

SdlHost::SdlHost(Settings settings, std::filesystem::path settings_file)
    : desktop_(std::make_unique<Desktop>(*this, std::move(settings), std::move(settings_file))) {}

SdlHost::~SdlHost() = default;

void SdlHost::watch_replay() {
  desktop_->watching = true;
  desktop_->show_title();
}

std::string SdlHost::open_display() {
  display_failure_ = desktop_->open();
  if (!display_failure_.empty()) throw pc98::Quit{pc98::Quit::Why::NoDisplay};
  return "";
}

void SdlHost::close_display() {
  desktop_->close();
}

Micros SdlHost::now() const {
  return desktop_->now();
}

void SdlHost::wait(Micros deadline, bool until_key) {
  desktop_->wait(deadline, until_key);
}

void SdlHost::keep_going() {
  desktop_->keep_going();
}

bool SdlHost::sound_open() const {
  return desktop_->audio.is_open();
}

std::function<void()> SdlHost::waker() {
  // Only a window's key wait sleeps on SDL's events; a replay watched shows what the
  // simulation's check shows, every answer waited for.
  if (!desktop_->window.is_open() || desktop_->watching) return {};
  if (desktop_->wake_event == static_cast<Uint32>(-1)) desktop_->wake_event = SDL_RegisterEvents(1);
  if (desktop_->wake_event == static_cast<Uint32>(-1)) return {};
  const Uint32 type = desktop_->wake_event;
  return [type] {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);  // safe from any thread
  };
}

bool SdlHost::sound_running() const {
  return desktop_->audio.running();
}

void SdlHost::beeper_switched() {
  desktop_->beeper_switched();
}

int SdlHost::spare_threads() const {
  // One idle processor is the table's; a few more shorten a search, and more than four
  // no longer do (the pool's gain on the largest stage flattens there).
  return std::clamp(idle_processors() - 1, 1, 4);
}

pc98::TimeOfDay SdlHost::time_of_day(Micros t) const {
  return pc98::local_time_of_day(desktop_->wall_start + std::chrono::microseconds(t));
}

void SdlHost::console_written(std::string_view utf8) {
  // Without a window the player would see nothing: the texts go to the terminal.
  if (!desktop_->window.is_open()) std::cerr << utf8 << std::flush;
}

}  // namespace torikago::host
