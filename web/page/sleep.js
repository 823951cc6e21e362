// Sleeping: the program's waits, woken early by input.
(function (page) {
  "use strict";

  const kNestedTimerMs = 4;
  let wakeUp = null;
  let timer = 0;
  let delay = 0; // the timer to set once the message below arrives
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    if (!wakeUp) return;
    if (delay > 0) {
      timer = setTimeout(wakeUp, delay);
      delay = 0;
    } else {
      wakeUp();
    }
  };
  page.sleeps = 0; // for the tests: how often the program slept
  page.sleep = (ms) => {
    page.sleeps++;
    if (!page.hostUp) {
      page.hostUp = true;
      page.typeEarlyKeys();
    }
    return new Promise((resolve) => {
      wakeUp = () => {
        clearTimeout(timer);
        timer = 0;
        delay = 0;
        wakeUp = null;
        resolve();
      };
      // A timer fires a little late at best: it wakes the program early, and the
      // program sleeps the rest in short hops. A short sleep is only a yield to the page.
      delay = ms >= 2 ? ms - 1.5 : 0;
      // Timers set from a timer's own callback wait at least kNestedTimerMs, so a shorter
      // sleep first hops through a message, whose timers keep their delay; a longer one
      // needs no hop.
      if (delay >= kNestedTimerMs) {
        timer = setTimeout(wakeUp, delay);
        delay = 0;
      } else {
        channel.port2.postMessage(0);
      }
    });
  };
  page.wake = () => {
    if (wakeUp) wakeUp();
  };
})(Page);
