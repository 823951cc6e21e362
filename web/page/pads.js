// Gamepads, polled only while one is connected.
(function (page) {
  "use strict";

  const padState = new Map();
  let polling = false;
  function pollPads() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let any = false;
    for (const pad of pads) {
      if (!pad) continue;
      any = true;
      const before = padState.get(pad.index) || [];
      const now = pad.buttons.map((b) => b.pressed);
      now.forEach((pressed, i) => {
        if (pressed && !before[i] && page.ready) {
          page.gesture();
          if (Module._torikago_pad_button(i)) page.wake();
        }
      });
      padState.set(pad.index, now);
      if (page.ready) {
        for (let axis = 0; axis < 2 && axis < pad.axes.length; axis++) {
          if (Module._torikago_pad_axis(axis, pad.axes[axis])) page.wake();
        }
      }
    }
    polling = any;
    if (polling) requestAnimationFrame(pollPads);
  }
  window.addEventListener("gamepadconnected", () => {
    if (!polling) {
      polling = true;
      requestAnimationFrame(pollPads);
    }
  });
})(Page);
