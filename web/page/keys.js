// The keyboard, and the keys typed before the program first waits.
(function (page) {
  "use strict";

  const canvas = page.canvas;

  // Keys typed before the program first waits are kept and typed, in order, once it does:
  // nothing the player presses while the page loads is lost.
  const early = [];
  page.earlyKeys = () => early.length;
  function flushEarly() {
    for (const k of early.splice(0)) {
      if (k.byte !== undefined) Module._torikago_type(k.byte);
      else Module.ccall("torikago_key", "number", ["string", "string", "number"], [k.code, k.key, k.flags]);
    }
    page.wake();
  }
  page.typeEarlyKeys = () => {
    if (early.length) setTimeout(flushEarly, 0);
  };
  // One of the game's bytes, from a button.
  page.type = (byte) => {
    if (page.endedStatus !== null) return;
    if (!page.hostUp) {
      early.push({ byte });
      return;
    }
    Module._torikago_type(byte);
    page.wake();
  };

  window.addEventListener("keydown", (e) => {
    // F2 opens and closes the sheet; while it is open, keys work its controls (Esc
    // closes it), never the game.
    if (e.key === "F2") {
      e.preventDefault();
      if (!e.repeat) page.toggleSheet();
      return;
    }
    if (page.sheetOpen()) return;
    // Tab moves the focus as on any page: the screen is no trap for the keyboard. Enter
    // and Space on a focused button or link press it, as they would anywhere.
    if (e.key === "Tab") return;
    if ((e.key === "Enter" || e.key === " ") && e.target !== canvas && e.target.closest &&
        e.target.closest("button, a, summary")) {
      return;
    }
    page.gesture();
    // A step while muted unmutes first: the player who turns the sound up wants to hear it.
    if (e.key === "F8" || e.key === "F9" || e.key === "F10") {
      e.preventDefault();
      const level = page.level;
      if (e.key === "F8") page.setLevel(level.percent, !level.muted);
      else page.setLevel(level.percent + (e.key === "F10" ? 10 : -10), false);
      return;
    }
    if (e.key === "F11" || (e.altKey && e.key === "Enter")) {
      e.preventDefault();
      if (!e.repeat) page.toggleFullscreen();
      return;
    }
    // The Meta key's combinations stay the browser's; Ctrl with a letter reaches the
    // game as on the desktop, but for those the browser never hands to a page.
    if (e.metaKey || page.endedStatus !== null) return;
    const flags = (e.shiftKey ? 1 : 0) | (e.getModifierState("CapsLock") ? 2 : 0) |
                  (e.ctrlKey ? 4 : 0);
    if (!page.hostUp) {
      if (!e.key.startsWith("F") || e.key.length === 1) {
        early.push({ code: e.code, key: e.key, flags });
        e.preventDefault();
      }
      return;
    }
    if (Module.ccall("torikago_key", "number", ["string", "string", "number"],
                     [e.code, e.key, flags])) {
      // Arrows, Space and Backspace neither scroll nor go back.
      e.preventDefault();
      page.wake();
    }
  });
})(Page);
