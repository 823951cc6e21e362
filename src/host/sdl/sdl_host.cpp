#include "host/sdl/sdl_host.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <string_view>

#include "pc98/machine.h"

namespace torikago::host {

namespace {

// A display that only pretends: SDL falls back to these when there is no real one.
bool is_pretend_driver(const char* name) {
  if (name == nullptr) return true;
  const std::string_view n(name);
  return n == "offscreen" || n == "dummy";
}

}  // namespace

SdlHost::SdlHost()
    : start_(std::chrono::steady_clock::now()), wall_start_(std::chrono::system_clock::now()) {}

SdlHost::~SdlHost() {
  close_display();
  if (sdl_) SDL_Quit();
}

pc98::Micros SdlHost::now() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

pc98::TimeOfDay SdlHost::time_of_day(pc98::Micros t) const {
  const auto wall = wall_start_ + std::chrono::microseconds(t);
  const std::time_t secs = std::chrono::system_clock::to_time_t(wall);
  std::tm local{};
  localtime_r(&secs, &local);
  const auto within = wall.time_since_epoch() % std::chrono::seconds(1);
  pc98::TimeOfDay tod;
  tod.ti_hour = static_cast<std::uint8_t>(local.tm_hour);
  tod.ti_min = static_cast<std::uint8_t>(local.tm_min);
  tod.ti_sec = static_cast<std::uint8_t>(local.tm_sec);
  tod.ti_hund = static_cast<std::uint8_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(within).count() / 10);
  return tod;
}

std::string SdlHost::open_display() {
  const bool asked_for_driver = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    // Shut down at once, so that SDL's signal handlers give way to the default ones
    // while the texts wait on the terminal.
    SDL_Quit();
    return "no display found";
  }
  if (!asked_for_driver && is_pretend_driver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    return "no display found";
  }
  sdl_ = true;
  if (std::string reason = window_.open("torikago"); !reason.empty()) return reason;
  // Keys arrive as key events; SDL's default text input would only wake an input method.
  SDL_StopTextInput();
  frame_.assign(static_cast<size_t>(pc98::kScreenWidth) * pc98::kScreenHeight, 0);
  // Gamepads are a bonus: without them the keyboard still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (std::string reason = audio_.open(now()); !reason.empty()) {
    std::cerr << "torikago: playing without sound: " << reason << "\n";
  }
  return "";
}

void SdlHost::close_display() {
  audio_.close();
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  window_.close();
}

void SdlHost::console_written(std::string_view utf8) {
  // Without a window the player would see nothing: the texts go to the terminal.
  if (!window_.is_open()) std::cerr << utf8 << std::flush;
}

void SdlHost::quit() {
  quitting_ = true;
  throw pc98::Quit{pc98::Quit::Why::Closed};
}

void SdlHost::type(std::uint8_t key) {
  if (machine_ != nullptr) machine_->keys.push(key);
}

void SdlHost::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quitting_ = true;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      const bool alt = (k.mod & KMOD_ALT) != 0;
      if (k.sym == SDLK_F11 || (alt && (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER))) {
        if (e.key.repeat == 0) window_.toggle_fullscreen();
        break;
      }
      if (auto byte = key_byte(k.scancode, k.sym, k.mod)) type(*byte);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
      auto it = std::find(pads_.begin(), pads_.end(), gone);
      if (it != pads_.end()) {
        SDL_GameControllerClose(*it);
        pads_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto byte = button_byte(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
        type(*byte);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto byte =
              stick_.motion(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value)) {
        type(*byte);
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        window_.refresh();
      }
      break;
    default:
      break;
  }
}

void SdlHost::present_if_changed(pc98::Micros t) {
  if (machine_ == nullptr || !window_.is_open()) return;
  if (machine_->generation() == presented_ || t < next_frame_) return;
  machine_->compose(frame_.data());
  window_.present(frame_.data());
  presented_ = machine_->generation();
  next_frame_ = t + window_.frame_interval();
}

void SdlHost::wait_without_display(pc98::Micros deadline, bool until_key) {
  if (until_key && deadline == pc98::kForever) {
    // A key wait: a line from the terminal when there is one, else no wait at all.
    if (isatty(STDIN_FILENO)) {
      std::string line;
      std::getline(std::cin, line);
    }
    type(0x0D);
    return;
  }
  const pc98::Micros t = now();
  if (deadline > t) SDL_Delay(static_cast<Uint32>((deadline - t + 999) / 1000));
}

void SdlHost::wait(pc98::Micros deadline, bool until_key) {
  if (quitting_) {
    // While the program unwinds it may still tidy up; only a fresh wait is refused.
    if (std::uncaught_exceptions() > 0) return;
    quit();
  }
  if (!window_.is_open()) {
    wait_without_display(deadline, until_key);
    return;
  }
  for (;;) {
    if (machine_ != nullptr) audio_.feed(machine_->beeper.events());
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (quitting_) quit();
    if (until_key && machine_ != nullptr && !machine_->keys.empty()) break;
    pc98::Micros t = now();
    present_if_changed(t);
    t = now();
    if (t >= deadline) break;
    pc98::Micros sleep = std::min(deadline - t, kMaxSleep);
    if (machine_ != nullptr && machine_->generation() != presented_) {
      sleep = std::min(sleep, std::max<pc98::Micros>(next_frame_ - t, 0));
    }
    if (sleep >= pc98::kMillisecond) {
      if (SDL_WaitEventTimeout(&e, static_cast<int>(sleep / pc98::kMillisecond))) handle(e);
    } else if (sleep > 0) {
      // Less than a millisecond: SDL's waits count whole milliseconds.
      usleep(static_cast<useconds_t>(sleep));
    }
  }
  present_if_changed(now());
}

}  // namespace torikago::host
