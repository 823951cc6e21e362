#pragma once
// What a host gives the machine: time, waiting, input, a display, storage and threads. The
// simulation host runs on virtual time; the SDL host on real time with a window; the web host on
// the page's clock with a canvas; the tests' hosts on whatever they need.

#include <functional>
#include <string>
#include <string_view>

#include "pc98/storage.h"
#include "pc98/time.h"

namespace torikago::pc98 {

class Machine;

// Thrown by a host from inside a wait to unwind the program from any state, or from
// open_display by a host that ends the run itself when it has no display to show it on
// (NoDisplay), before the start-up's texts and key wait.
struct Quit {
  enum class Why { Closed, Stopped, TimeLimit, NoDisplay } why = Why::Closed;
};

class Host {
 public:
  virtual ~Host() = default;

  // Called once by the Machine's constructor.
  void attach(Machine& m) { machine_ = &m; }

  // Opens the display: "" on success, else the host's own reason.
  virtual std::string open_display() = 0;
  virtual void close_display() = 0;

  // The host's clock, microseconds since the start of the run.
  virtual Micros now() const = 0;

  // Returns once now() >= deadline, or - when until_key is set - as soon as the
  // machine's key queue holds a key. Meanwhile delivers input into the key queue and
  // presents changed frames. deadline may be kForever (only with until_key). May throw
  // Quit: the window was closed, a script ran dry, a time limit passed.
  virtual void wait(Micros deadline, bool until_key) = 0;

  // The time of day at host time t.
  virtual TimeOfDay time_of_day(Micros t) const = 0;

  // The game's files (the picture file and the best-moves file), kept where the host likes.
  virtual Storage& storage() = 0;

  // Every text the program writes to the console, in order (for hosts without a display).
  virtual void console_written(std::string_view /*utf8*/) {}
  // The program is about to read a key: the screen is whole (drawn and its drawing time
  // passed), whether or not a key is waiting. A recording may start here.
  virtual void reading_key() {}
  // True once after another copy of the game, sharing this host's storage, changed the
  // game's files (a second tab of the page): whoever shows what they hold reads them again.
  virtual bool take_stored_change() { return false; }
  // Whether the program may start threads of its own for work off its path; without,
  // that work waits until it is asked for.
  virtual bool offers_threads() const { return true; }
  // How many threads work on the program's own thread may spread over, that thread's
  // included: the processors the host finds idle beside any thread of the program's
  // already busy.
  virtual int spare_threads() const { return 1; }
  // A function any thread of the program's own may call to end the key wait under way
  // early (the program then looks at what that thread brought); none where the host has
  // no way to, or keeps no real time (its run would then depend on the threads' pace).
  virtual std::function<void()> waker() { return {}; }
  // The program is busy on its own thread for a while: the host keeps its outputs going
  // (the sound fed, a changed screen shown, its events looked at) without touching the
  // program's state; a quit asked meanwhile is taken at the next wait. Called often; a
  // host without real time does nothing.
  virtual void keep_going() {}
  // The beeper was just switched (its event recorded at the machine's time): a host
  // that sounds in real time may hand the event to its device now rather than at the
  // next wait, which may be long in coming. Called from timer shots too.
  virtual void beeper_switched() {}

 protected:
  Machine* machine_ = nullptr;
};

}  // namespace torikago::pc98
