// The program: what it calls (Module.page), its start and its stop; what the tests and
// benchmarks look at (window.torikago); and the service worker. Last of the page's files:
// every other one has put its part on Page.
(function (page) {
  "use strict";

  let consoleText = "";
  Module.page = {
    sleep: page.sleep,
    wake: page.wake,
    present: page.present,
    audioRate: page.audioRate,
    audioStart: page.audioStart,
    audioQueue: page.audioQueue,
    audioStop: page.audioStop,
    audioSleep: page.audioSleep,
    console: (text) => {
      consoleText += text;
      page.showMessage(consoleText);
    },
    note: (text) => {
      const line = document.getElementById("note");
      if (line) line.textContent = text;
      page.fit();  // the note's row takes room from the picture
    },
    lockEntry: page.lockEntry,
    unlockEntry: page.unlockEntry,
    takeOpenedPack: page.takeOpenedPack,
    takeImportedRecords: page.takeImportedRecords,
    showOptions: page.showOptions,
    addressItem: page.addressItem,
    showAddressItem: page.showAddressItem,
    // What the game wrote since the last key, for a screen reader.
    announce: (text) => {
      page.announce(text);
      page.showUpdate();  // the program waits for a key: at the menu the note may show
    },
    playKept: page.playKept,
    playSolved: page.playSolved,
    replayEnded: page.replayEnded,
    boardShown: page.boardShown,
    ended: (status) => {
      page.endedStatus = status;
      page.ready = false;
      page.showUpdate();
      const ended = document.getElementById("ended");
      if (ended) ended.hidden = false;
      // Told, and the way on at hand.
      page.announce(ended ? ended.querySelector("p").textContent : "The game has ended.");
      const again = document.getElementById("play-again");
      if (again) again.focus();
    },
  };
  Module.onRuntimeInitialized = () => {
    page.ready = true;
  };
  function stopped(what) {
    // Before the first frame, a stop is the program failing to load or start.
    if (page.frames === 0) {
      page.showMessage("torikago's program (torikago.wasm) could not be loaded. Check that it " +
                       "lies beside this page on the server, then reload the page.");
    } else {
      page.showMessage("torikago stopped unexpectedly. Reload the page to play again.");
    }
    console.warn("torikago stopped: " + String(what));
  }
  Module.onAbort = stopped;
  // A request refused outright never reaches the loader's own error path.
  window.addEventListener("unhandledrejection", (e) => {
    if (page.frames === 0) stopped(e.reason);
  });
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  // What tests and benchmarks look at: whether the page is at rest (no key still held for
  // the program either: keys typed while it loaded reach it a moment after its first
  // wait), and how it went.
  window.torikago = {
    atRest: () => page.ready && page.earlyKeys() === 0 && Module._torikago_at_rest() === 1,
    ended: () => page.endedStatus,
    replayLink: page.replayLink,
    frames: () => page.frames,
    sleeps: () => page.sleeps,
    firstFrameAt: () => page.firstFrameAt,
    // The rule the picture is scaled by ({ rule, perPixel, prescale }), and the frame
    // itself as the program drew it.
    scale: () => page.scale,
    frameCanvas: page.frameCanvas,
    audio: page.audioState,
    loudFrom: page.loudFrom,
    longestQuiet: page.longestQuiet,
    level: page.levelState,
    typed: () => {
      const bytes = [];
      const n = page.ready || page.endedStatus !== null ? Module._torikago_typed_count() : 0;
      for (let i = 0; i < n; i++) bytes.push(Module._torikago_typed_byte(i));
      return bytes;
    },
  };

  // Installable and offline: the service worker keeps the site once it has been served
  // (a page opened from a file has none). A new site served is a new worker, which takes
  // over this page: the player is told that a reload gives it (page.updateReady).
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    const servedBefore = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (servedBefore) page.updateReady();
    });
    // After the first frame: the worker's fetches of the rest never hold up the game's.
    page.afterFirstFrame(() => navigator.serviceWorker.register("sw.js").then((registration) => {
      // The browser looks for a new site at each visit; a page kept open looks again when
      // it comes back into view.
      document.addEventListener("visibilitychange", () => {
        if (!document.hidden) registration.update().catch(() => {});
      });
    }, (e) => console.warn("no offline copy: " + e)));
  }

  page.fit();
  page.canvas.focus();
})(Page);
