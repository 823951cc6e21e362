// Tilting the phone tilts the board (an option, off by default, kept in the page's
// storage): a lean past kLean degrees from the way the phone was held when the option
// came on tilts once that way, as a swipe would; the next tilt waits until the phone is
// back within kLevel degrees of it.
(function (page) {
  "use strict";

  const kTiltKey = "torikago/tilt";
  const kLean = 20;
  const kLevel = 8;
  const tilt = { on: false, rest: null, armed: false };
  const tiltBox = document.getElementById("tilt");
  // The lean in the screen's own directions (x right, y down), whichever way it is turned.
  function screenLean(beta, gamma) {
    const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    switch ((angle + 360) % 360) {
      case 90: return [beta, -gamma];
      case 180: return [-gamma, -beta];
      case 270: return [-beta, gamma];
      default: return [gamma, beta];
    }
  }
  function setTilt(on) {
    tilt.on = on;
    tilt.rest = null; // calibrated by the next reading
    tilt.armed = false;
    if (tiltBox) tiltBox.checked = on;
    try {
      if (on) localStorage.setItem(kTiltKey, "on");
      else localStorage.removeItem(kTiltKey);
    } catch (e) {}
  }
  window.addEventListener("deviceorientation", (e) => {
    if (!tilt.on || e.beta === null || e.gamma === null) return;
    const lean = screenLean(e.beta, e.gamma);
    if (!tilt.rest) {
      tilt.rest = lean; // the way it is held is level
      tilt.armed = true;
      return;
    }
    const dx = lean[0] - tilt.rest[0];
    const dy = lean[1] - tilt.rest[1];
    const most = Math.max(Math.abs(dx), Math.abs(dy));
    if (most <= kLevel) {
      tilt.armed = true;
    } else if (tilt.armed && most >= kLean && page.ready && page.hostUp) {
      tilt.armed = false;
      Module._torikago_stroke(dx, dy, kLean);
      page.wake();
    }
  });
  if (screen.orientation) screen.orientation.addEventListener("change", () => setTilt(tilt.on));
  if (tiltBox) {
    tiltBox.addEventListener("change", () => {
      const want = tiltBox.checked;
      // A phone that asks first (iOS) asks from this tap.
      const ask = window.DeviceOrientationEvent && DeviceOrientationEvent.requestPermission;
      if (want && ask) {
        ask.call(DeviceOrientationEvent).then((answer) => setTilt(answer === "granted"),
                                               () => setTilt(false));
      } else {
        setTilt(want);
      }
    });
  }
  try {
    if (localStorage.getItem(kTiltKey) === "on") setTilt(true);
  } catch (e) {}
})(Page);
