// The page around the game's program: the canvas and its scale, the keyboard, touch,
// mouse and gamepads, the sound output, and the sleep the program's waits pause in.
// Emscripten puts this in front of its loader; the program calls Module.page.

(function () {
  "use strict";

  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const controls = document.getElementById("controls");
  const message = document.getElementById("message");
  const context2d = canvas.getContext("2d", { alpha: false });
  const kWidth = kScreen.width;
  const kHeight = kScreen.height;
  const kSwipe = 24; // CSS pixels: a shorter stroke is a tap
  let ready = false;

  function showMessage(text) {
    message.textContent = text;
  }
  // Until the first frame the page says it is loading; keys pressed meanwhile are kept.
  const kLoading = "Loading torikago\u2026";
  showMessage(kLoading);
  if (location.protocol === "file:") {
    showMessage("torikago cannot run from a file: a browser loads its program only from a web " +
                "server. Serve the folder (scripts/web.sh --serve) and open the address it prints.");
  }
  if (!context2d) showMessage("This browser cannot draw torikago's screen (no 2D canvas).");

  // ---- Sleeping: the program's waits, woken early by input --------------------------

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
  let sleeps = 0; // for the tests: how often the program slept
  function sleep(ms) {
    sleeps++;
    if (!hostUp) {
      hostUp = true;
      if (early.length) setTimeout(flushEarly, 0);
    }
    return new Promise((resolve) => {
      wakeUp = () => {
        clearTimeout(timer);
        timer = 0;
        delay = 0;
        wakeUp = null;
        resolve();
      };
      // Timers set from a timer's own callback wait at least 4 ms, so every sleep first
      // hops through a message, whose timers keep their delay. A timer fires a little
      // late at best: it wakes the program early, and the program sleeps the rest in
      // short hops. A short sleep is only a yield to the page.
      delay = ms >= 2 ? ms - 1.5 : 0;
      channel.port2.postMessage(0);
    });
  }
  function wake() {
    if (wakeUp) wakeUp();
  }

  // ---- The screen -------------------------------------------------------------------

  let image = null;
  function present(ptr, x, y, w, h) {
    if (!context2d) return;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.ptr !== ptr) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, kWidth * kHeight * 4),
                            kWidth, kHeight);
      image.ptr = ptr;
    }
    context2d.putImageData(image, 0, 0, x, y, w, h);
    if (frames++ === 0) {
      firstFrameAt = performance.now();
      if (message.textContent === kLoading) showMessage("");
    }
  }
  let frames = 0;
  let firstFrameAt = null;

  // The largest whole number of device pixels per screen pixel that fits; a page too
  // small for one CSS pixel per screen pixel (a phone held upright) fits it instead.
  // On a small screen held sideways the buttons stand beside the picture (the style
  // sheet's query); elsewhere every row under the picture takes its height from it.
  const beside = window.matchMedia("(orientation: landscape) and (max-height: 500px)");
  function rowsUnder() {
    let used = 0;
    for (const el of document.getElementById("page").children) {
      if (el === stage) continue;
      const style = getComputedStyle(el);
      if (style.display === "none" || style.position === "absolute" || el.tagName === "SCRIPT") {
        continue;
      }
      used += el.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    }
    return used;
  }
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === stage;
    const width = Math.floor(stage.getBoundingClientRect().width) || window.innerWidth;
    const height = full || beside.matches ? window.innerHeight : window.innerHeight - rowsUnder();
    const most = Math.min(width * ratio / kWidth, height * ratio / kHeight);
    const scale = most >= ratio ? Math.floor(most) : most;
    // A fraction of a pixel over would cut the picture's edge: sizes are rounded down.
    canvas.style.width = Math.floor(kWidth * scale / ratio) + "px";
    canvas.style.height = Math.floor(kHeight * scale / ratio) + "px";
  }
  window.addEventListener("resize", fit);
  beside.addEventListener("change", fit);
  document.addEventListener("fullscreenchange", fit);

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  // ---- Sound ------------------------------------------------------------------------

  let audio = null;
  let origin = 0; // audio-context time of sample 0 of the current timeline
  const playing = new Set();
  const audioCounts = { queued: 0, dropped: 0 };
  // Each timeline's start, for the tests: how long its queued sound stayed silent.
  const timelines = [];
  function noteTimeline(samples, from, n, rate) {
    const line = timelines[timelines.length - 1];
    if (!line) return;
    if (line.firstLoudMs === null) {
      for (let i = from; i < n; i++) {
        if (Math.abs(samples[i]) > 0.01) {
          line.firstLoudMs = line.queuedMs + (1000 * (i - from)) / rate;
          break;
        }
      }
    }
    line.queuedMs += (1000 * (n - from)) / rate;
  }
  // The output runs only while the program has a sound timeline open: at the idle menu
  // and after the end it sleeps (suspended), and wakes for the next tone. The first
  // resume must come from a gesture, which unlocks the output for the page.
  let unlocked = false;
  let timeline = false;
  function unlockAudio() {
    try {
      if (!audio) audio = new AudioContext({ latencyHint: "interactive" });
      if (!unlocked && !document.hidden) {
        audio.resume().then(() => {
          unlocked = true;
          if (!timeline) audio.suspend();
          wake();
        }, () => {});
      }
    } catch (e) {
      audio = null; // the page plays silent
    }
  }
  function audioSleep() {
    timeline = false;
    if (audio && audio.state === "running") audio.suspend();
  }
  // The player's sound level, as on the desktop: F9 and F10 in steps of 10 % (3 dB each),
  // F8 mutes, the page's slider and box too; kept in the page's storage.
  const kLevelKey = "torikago/sound-level";
  const level = { percent: 100, muted: false };
  try {
    const kept = /^(\d+)( muted)?$/.exec(localStorage.getItem(kLevelKey) || "");
    if (kept && Number(kept[1]) <= 100 && Number(kept[1]) % 10 === 0) {
      level.percent = Number(kept[1]);
      level.muted = Boolean(kept[2]);
    }
  } catch (e) {}
  let gainNode = null;
  function levelGain() {
    return ready ? Module._torikago_level_gain(level.percent, level.muted ? 1 : 0) : 1;
  }
  function levelNode() {
    if (!gainNode) {
      gainNode = audio.createGain();
      gainNode.connect(audio.destination);
    }
    gainNode.gain.value = levelGain();
    return gainNode;
  }
  function showLevel() {
    const slider = document.getElementById("volume");
    const mute = document.getElementById("mute");
    if (slider) slider.value = String(level.percent);
    if (mute) mute.checked = level.muted;
  }
  function setLevel(percent, muted) {
    level.percent = Math.max(0, Math.min(100, percent));
    level.muted = muted;
    if (gainNode) gainNode.gain.value = levelGain();
    try {
      localStorage.setItem(kLevelKey, level.percent + (level.muted ? " muted" : ""));
    } catch (e) {}
    showLevel();
  }
  function audioRate() {
    return audio && unlocked && !document.hidden ? audio.sampleRate : 0;
  }
  function audioStart(latencyMs) {
    audioStop();
    timeline = true;
    if (audio.state === "suspended") audio.resume();
    origin = audio.currentTime + latencyMs / 1000;
    timelines.push({ queuedMs: 0, firstLoudMs: null });
    if (timelines.length > 50) timelines.shift();
  }
  function audioQueue(ptr, n, at) {
    const rate = audio.sampleRate;
    const now = audio.currentTime;
    let start = origin + at / rate;
    let skip = 0;
    if (start < now) {
      // Late: what is already past is dropped, never played as a burst.
      skip = Math.ceil((now - start) * rate);
      if (skip >= n) {
        audioCounts.dropped++;
        return (start - now) * 1000;
      }
      start += skip / rate;
    }
    const buffer = audio.createBuffer(1, n - skip, rate);
    const samples = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n);
    buffer.copyToChannel(samples.subarray(skip), 0);
    noteTimeline(samples, skip, n, rate);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(levelNode());
    source.onended = () => playing.delete(source);
    playing.add(source);
    source.start(start);
    audioCounts.queued++;
    return skip ? 0 : (start - now) * 1000;
  }
  function audioStop() {
    for (const source of playing) {
      try {
        source.stop();
      } catch (e) {}
    }
    playing.clear();
  }
  document.addEventListener("visibilitychange", () => {
    // Hidden, the page is silent at once; the program drops what it plays meanwhile.
    if (audio) {
      if (document.hidden) audio.suspend();
      else if (audioWanted && timeline) audio.resume();
    }
    wake();
  });
  let audioWanted = false;

  // ---- Input ------------------------------------------------------------------------

  function gesture() {
    audioWanted = true;
    unlockAudio();
  }
  // Keys typed before the program first waits are kept and typed, in order, once it does:
  // nothing the player presses while the page loads is lost.
  let hostUp = false;
  const early = [];
  function flushEarly() {
    for (const k of early.splice(0)) {
      if (k.byte !== undefined) Module._torikago_type(k.byte);
      else Module.ccall("torikago_key", "number", ["string", "string", "number"], [k.code, k.key, k.flags]);
    }
    wake();
  }
  function type(byte) {
    if (endedStatus !== null) return;
    if (!hostUp) {
      early.push({ byte });
      return;
    }
    Module._torikago_type(byte);
    wake();
  }

  window.addEventListener("keydown", (e) => {
    // Keys on the option controls work those controls.
    if (e.target.closest && e.target.closest("#options")) return;
    // Tab moves the focus as on any page: the screen is no trap for the keyboard. Enter
    // and Space on a focused button or link press it, as they would anywhere.
    if (e.key === "Tab") return;
    if ((e.key === "Enter" || e.key === " ") && e.target !== canvas && e.target.closest &&
        e.target.closest("button, a, summary")) {
      return;
    }
    gesture();
    // A step while muted unmutes first: the player who turns the sound up wants to hear it.
    if (e.key === "F8" || e.key === "F9" || e.key === "F10") {
      e.preventDefault();
      if (e.key === "F8") setLevel(level.percent, !level.muted);
      else setLevel(level.percent + (e.key === "F10" ? 10 : -10), false);
      return;
    }
    if (e.key === "F11" || (e.altKey && e.key === "Enter")) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    // The Meta key's combinations stay the browser's; Ctrl with a letter reaches the
    // game as on the desktop, but for those the browser never hands to a page.
    if (e.metaKey || endedStatus !== null) return;
    const flags = (e.shiftKey ? 1 : 0) | (e.getModifierState("CapsLock") ? 2 : 0) |
                  (e.ctrlKey ? 4 : 0);
    if (!hostUp) {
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
      wake();
    }
  });

  // A stroke on the page outside the buttons: a swipe tilts the board, a tap is a key.
  // A second finger down (a pinch) makes the stroke no move at all, until every finger
  // is up again.
  let stroke = null;
  const down = new Set();
  window.addEventListener("pointerdown", (e) => {
    if (e.target.closest && e.target.closest("button, #options, #ended, #help, #motion")) return;
    gesture();
    down.add(e.pointerId);
    stroke = down.size === 1 ? { id: e.pointerId, x: e.clientX, y: e.clientY } : null;
    e.preventDefault();
  });
  for (const name of ["pointerup", "pointercancel"]) {
    window.addEventListener(name, (e) => down.delete(e.pointerId), true);
  }
  window.addEventListener("pointerup", (e) => {
    if (!stroke || stroke.id !== e.pointerId) return;
    const dx = e.clientX - stroke.x;
    const dy = e.clientY - stroke.y;
    stroke = null;
    if (!ready) return;
    Module._torikago_stroke(dx, dy, kSwipe);
    wake();
  });
  window.addEventListener("pointercancel", () => {
    stroke = null;
  });

  // Tilting the phone tilts the board (an option, off by default, kept in the page's
  // storage): a lean past kLean degrees from the way the phone was held when the option
  // came on tilts once that way, as a swipe would; the next tilt waits until the phone is
  // back within kLevel degrees of it.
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
    } else if (tilt.armed && most >= kLean && ready && hostUp) {
      tilt.armed = false;
      Module._torikago_stroke(dx, dy, kLean);
      wake();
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

  // Q ends the game, and its button sits beside 9: the first tap asks ("Q?"), a second
  // within a few seconds ends it.
  const kQ = 113;
  let quitAsked = -Infinity;
  for (const button of document.querySelectorAll("#controls button[data-key]")) {
    button.addEventListener("click", (e) => {
      gesture();
      e.preventDefault();
      const key = Number(button.dataset.key);
      if (key === kQ && performance.now() - quitAsked > 3000) {
        quitAsked = performance.now();
        button.textContent = "Q?";
        setTimeout(() => (button.textContent = "Q"), 3000);
        return;
      }
      type(key);
    });
  }
  const playAgain = document.getElementById("play-again");
  if (playAgain) playAgain.addEventListener("click", () => location.reload());
  const fullscreenButton = document.getElementById("fullscreen");
  if (fullscreenButton) {
    fullscreenButton.addEventListener("click", () => {
      gesture();
      toggleFullscreen();
    });
  }

  // The game's options live in the page's address; every control is off by default, and
  // a change starts the game again with the new address (the records stay).
  // The program parses the address and sets the controls to what it uses (showOptions):
  // one parser, so a box never shows off what the game has on.
  // `used` and `defaults` hold every option by name, its value as the game's settings file
  // spells it ("lang" "en", "hints" "on", "speed" "4"); `choices` the values each takes
  // ("speed" "1|2|4|8"). A box is ticked when it holds the box's on-value (data-on, else
  // "on"); a menu offers the choices, each shown with the menu's data-suffix.
  function showOptions(used, defaults, choices) {
    // The help speaks the game's language.
    for (const text of document.querySelectorAll("#help [data-lang]")) {
      text.hidden = text.dataset.lang !== used.get("lang");
    }
    // A player whose system asks for less motion is offered the fast slides.
    const motion = document.getElementById("motion");
    if (motion) {
      motion.hidden = !(used.get("speed") === "1" && lessMotion.matches);
      fit();
    }
    for (const control of document.querySelectorAll("#options [data-option]")) {
      const name = control.dataset.option;
      const value = used.get(name);
      if (value === null) console.warn("the game has no option " + name);
      control.dataset.off = defaults.get(name);
      if (control.tagName === "SELECT" && control.options.length === 0) {
        for (const choice of (choices.get(name) || "").split("|")) {
          control.add(new Option(choice + (control.dataset.suffix || ""), choice));
        }
      }
      if (control.type === "checkbox") control.checked = value === (control.dataset.on || "on");
      else control.value = value;
    }
  }
  const lessMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
  const faster = document.getElementById("faster");
  if (faster) {
    faster.addEventListener("click", () => {
      const speed = document.querySelector('#options [data-option="speed"]');
      speed.value = speed.options[speed.options.length - 1].value;  // the fastest
      speed.dispatchEvent(new Event("change"));
    });
  }
  for (const control of document.querySelectorAll("#options [data-option]")) {
    const name = control.dataset.option;
    const on = control.dataset.on || "on";
    const apply = () => {
      const next = new URLSearchParams(location.search);
      const value = control.type === "checkbox" ? (control.checked ? on : "") : control.value;
      // The default value is left out of the address; every earlier spelling of the
      // setting goes, so the address says it once.
      next.delete(name);
      if (value !== "" && value !== control.dataset.off) next.set(name, value);
      const query = next.toString();
      location.href = location.pathname + (query ? "?" + query : "") + location.hash;
    };
    if (control.tagName !== "SELECT") {
      control.addEventListener("change", apply);
      continue;
    }
    // A menu stepped through with the arrow keys restarts the game only once chosen
    // (Enter, or leaving it), not at every step; a pick with the mouse applies at once.
    let stepped = false;
    control.addEventListener("keydown", (e) => {
      if (e.key === "ArrowUp" || e.key === "ArrowDown") stepped = true;
      if (e.key === "Enter" && stepped) apply();
    });
    control.addEventListener("change", () => {
      if (!stepped) apply();
    });
    control.addEventListener("blur", () => {
      if (stepped) apply();
    });
  }

  // ---- Stage packs ------------------------------------------------------------------

  // An opened pack file waits in session storage, byte for byte, for the program to take
  // it on the next start; the program then puts the pack's code into the address.
  const kOpenedPack = "torikago/opened-pack";
  function openPack(file) {
    if (!file) return;
    if (file.size > 65536) {
      showMessage(file.name + ": the file is larger than 64 KiB; a pack takes a few hundred bytes.");
      return;
    }
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      let text = "";
      for (let i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
      try {
        sessionStorage.setItem(kOpenedPack, text);
      } catch (e) {
        showMessage("This browser keeps no storage for this page: the stages cannot be opened.");
        return;
      }
      location.href = location.pathname + location.search;
    }, () => showMessage(file.name + ": the file cannot be read."));
  }
  // An entry of session storage taken once by the program: its length, its text kept for
  // the copy that follows; -1 when there is none.
  function takeSessionEntry(key) {
    try {
      const text = sessionStorage.getItem(key);
      if (text === null) return -1;
      sessionStorage.removeItem(key);
      Module.page.lastEntry = text;
      return text.length;
    } catch (e) {
      return -1;
    }
  }
  const takeOpenedPack = () => takeSessionEntry(kOpenedPack);
  // The value of "#name=value" (or "" for "#name") in the address, as UTF-8 bytes; any
  // character outside a code's alphabet stays in it, for the program to refuse.
  function addressItem(name) {
    const hash = location.hash;
    let value;
    if (hash === "#" + name) value = "";
    else if (hash.startsWith("#" + name + "=")) value = hash.slice(name.length + 2);
    else return -1;
    try {
      value = decodeURIComponent(value);
    } catch (e) {}
    let bytes = "";
    for (const b of new TextEncoder().encode(value)) bytes += String.fromCharCode(b);
    Module.page.lastEntry = bytes;
    return bytes.length;
  }
  function showAddressItem(name, value) {
    const item = name ? "#" + name + (value ? "=" + value : "") : "";
    history.replaceState(null, "", location.pathname + location.search + item);
  }
  const packInput = document.getElementById("pack-file");
  const openButton = document.getElementById("open-stages");
  if (packInput && openButton) {
    openButton.addEventListener("click", () => packInput.click());
    packInput.addEventListener("change", () => openPack(packInput.files[0]));
  }
  window.addEventListener("dragover", (e) => {
    if (e.dataTransfer && Array.from(e.dataTransfer.types).includes("Files")) e.preventDefault();
  });
  window.addEventListener("drop", (e) => {
    if (!e.dataTransfer || e.dataTransfer.files.length === 0) return;
    e.preventDefault();
    openPack(e.dataTransfer.files[0]);
  });
  function copyLink(link) {
    const done = () => {
      const line = document.getElementById("note");
      if (line) line.textContent = "Link copied: " + link;
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(done, done);
    } else {
      done();
    }
  }
  const copyButton = document.getElementById("copy-link");
  if (copyButton) copyButton.addEventListener("click", () => copyLink(location.href));
  // The last play that ended, as a link that watches it again (here or on the desktop:
  // torikago --replay takes the same code).
  let lastReplay = "";
  const replayLink = () => location.origin + location.pathname + location.search +
                           "#replay=" + lastReplay;
  const copyReplay = document.getElementById("copy-replay");
  if (copyReplay) copyReplay.addEventListener("click", () => copyLink(replayLink()));
  // The kept plays, newest name last: each entry's code lies beside it ("CODE MOVES [solved]").
  const replayList = document.getElementById("replays");
  function listReplays() {
    if (!replayList) return;
    const kept = [];
    try {
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        const m = /^torikago\/replays\/stage(-?[^/]*?)-(last|record-\d)\.code$/.exec(key);
        if (!m) continue;
        const [code, moves, solved] = localStorage.getItem(key).split(" ");
        const stage = m[1].startsWith("-") ? "pack stage" : "stage " + m[1];
        const what = m[2] === "last" ? "last play" : "record";
        kept.push({ code, text: `${stage}, ${what}: ${solved ? "solved in" : "left after"} ${moves}` });
      }
    } catch (e) {
      return;  // no storage: nothing kept to list
    }
    kept.sort((a, b) => a.text.localeCompare(b.text));
    replayList.length = 1;
    for (const k of kept) replayList.add(new Option(k.text, k.code));
    document.getElementById("replays-label").hidden = kept.length === 0;
  }
  if (replayList) {
    replayList.addEventListener("change", () => {
      if (replayList.value) location.hash = "#replay=" + replayList.value;
    });
  }
  listReplays();

  // The records: the built-in stages' file (the desktop's records file, byte for byte) and
  // each pack's; exported alone as that file, or with packs' as one text of NAME DIGITS
  // lines; imported back through the program, which checks and merges as a save does.
  const kRecordsHeading = "torikago records 1";
  const kRecordsEntry = "torikago/" + kGameFiles.records;
  function isRecordsKey(key) {
    return key === kRecordsEntry || /^torikago\/stages\/[0-9a-f]{16}\.DTA$/.test(key);
  }
  // Another tab saved records (the event comes only from other tabs): a menu shown here is
  // drawn again with them.
  window.addEventListener("storage", (e) => {
    if (ready && (e.key === null || isRecordsKey(e.key))) {
      Module._torikago_stored_changed();
      wake();
    }
  });
  function storedRecords() {
    const out = [];
    try {
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (isRecordsKey(key)) {
          out.push([key.slice("torikago/".length), localStorage.getItem(key)]);
        }
      }
    } catch (e) {
      // no storage: nothing to export
    }
    return out.sort();
  }
  function download(name, text) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([text], { type: "application/octet-stream" }));
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  const exportButton = document.getElementById("export-records");
  if (exportButton) {
    exportButton.addEventListener("click", () => {
      const records = storedRecords();
      if (records.length === 0) return Module.page.note("No records yet to export.");
      if (records.length === 1 && records[0][0] === kGameFiles.records) {
        return download(kGameFiles.records, records[0][1]);
      }
      download("torikago-records.txt",
               [kRecordsHeading, ...records.map(([n, d]) => n + " " + d)].join("\n") + "\n");
    });
  }
  const kImportedRecords = "torikago/imported-records";
  const recordsFile = document.getElementById("records-file");
  const importButton = document.getElementById("import-records");
  if (importButton && recordsFile) {
    importButton.addEventListener("click", () => recordsFile.click());
    recordsFile.addEventListener("change", async () => {
      const file = recordsFile.files[0];
      if (!file) return;
      const text = await file.text();
      const lines = text.split(/\r?\n/).filter((l) => l !== "");
      const entries = /^[0-9]{20}$/.test(text) ? [kGameFiles.records + " " + text]
                    : lines[0] === kRecordsHeading ? lines.slice(1) : [];
      recordsFile.value = "";
      if (entries.length === 0) {
        return Module.page.note(`Not imported: ${file.name} is no records file of torikago ` +
                                "(twenty digits, or an export of this page).");
      }
      // The program takes them as it starts, checks each and merges it as a save does.
      try {
        sessionStorage.setItem(kImportedRecords, file.name + "\n" + entries.join("\n"));
      } catch (e) {
        return Module.page.note("This browser keeps no storage for this page: nothing to import into.");
      }
      location.reload();
    });
  }
  showLevel();
  const slider = document.getElementById("volume");
  if (slider) slider.addEventListener("input", () => setLevel(Number(slider.value), false));
  const muteBox = document.getElementById("mute");
  if (muteBox) muteBox.addEventListener("change", () => setLevel(level.percent, muteBox.checked));
  const dailyButton = document.getElementById("daily");
  if (dailyButton) dailyButton.addEventListener("click", () => (location.hash = "#daily"));
  const readyPacks = document.getElementById("ready-packs");
  if (readyPacks) {
    readyPacks.addEventListener("change", () => {
      if (readyPacks.value) location.hash = "#ready=" + readyPacks.value;
    });
  }
  // A new pack from a seed of the moment; once made, the address holds its code.
  const newPack = document.getElementById("new-pack");
  if (newPack) {
    newPack.addEventListener("change", () => {
      const seed = Math.floor(Math.random() * 1e9);
      if (newPack.value) location.hash = "#generate=" + newPack.value + "/" + seed;
    });
  }
  // A new pack in the address (typed or pasted) starts the game again with it.
  window.addEventListener("hashchange", () => location.reload());

  // Gamepads are polled only while one is connected.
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
        if (pressed && !before[i] && ready) {
          gesture();
          if (Module._torikago_pad_button(i)) wake();
        }
      });
      padState.set(pad.index, now);
      if (ready) {
        for (let axis = 0; axis < 2 && axis < pad.axes.length; axis++) {
          if (Module._torikago_pad_axis(axis, pad.axes[axis])) wake();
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

  // ---- The program ------------------------------------------------------------------

  let endedStatus = null;
  let consoleText = "";
  Module.page = {
    sleep: sleep,
    wake: wake,
    present: present,
    audioRate: audioRate,
    audioStart: audioStart,
    audioQueue: audioQueue,
    audioStop: audioStop,
    audioSleep: audioSleep,
    console: (text) => {
      consoleText += text;
      showMessage(consoleText);
    },
    note: (text) => {
      const line = document.getElementById("note");
      if (line) line.textContent = text;
      fit();  // the note's row takes room from the picture
    },
    takeOpenedPack: takeOpenedPack,
    takeImportedRecords: () => takeSessionEntry(kImportedRecords),
    showOptions: showOptions,
    addressItem: addressItem,
    showAddressItem: showAddressItem,
    // What the game wrote since the last key, for a screen reader.
    announce: (text) => {
      const region = document.getElementById("announce");
      if (region) region.textContent = text;
    },
    playKept: (code) => {
      lastReplay = code;
      if (copyReplay) copyReplay.hidden = false;
      listReplays();
      fit();
    },
    ended: (status) => {
      endedStatus = status;
      ready = false;
      const ended = document.getElementById("ended");
      if (ended) ended.hidden = false;
    },
  };
  Module.onRuntimeInitialized = () => {
    ready = true;
  };
  function stopped(what) {
    // Before the first frame, a stop is the program failing to load or start.
    if (frames === 0) {
      showMessage("torikago's program (torikago.wasm) could not be loaded. Check that it lies " +
                  "beside this page on the server, then reload the page.");
    } else {
      showMessage("torikago stopped unexpectedly. Reload the page to play again.");
    }
    console.warn("torikago stopped: " + String(what));
  }
  Module.onAbort = stopped;
  // A request refused outright never reaches the loader's own error path.
  window.addEventListener("unhandledrejection", (e) => {
    if (frames === 0) stopped(e.reason);
  });
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  // What tests and benchmarks look at: whether the page is at rest (no key still held for
  // the program either: keys typed while it loaded reach it a moment after its first
  // wait), and how it went.
  window.torikago = {
    atRest: () => ready && early.length === 0 && Module._torikago_at_rest() === 1,
    ended: () => endedStatus,
    replayLink: () => (lastReplay ? replayLink() : ""),
    frames: () => frames,
    sleeps: () => sleeps,
    firstFrameAt: () => firstFrameAt,
    audio: () => ({
      state: audio ? audio.state : "none",
      queued: audioCounts.queued,
      dropped: audioCounts.dropped,
      timelines: timelines.map((line) => Object.assign({}, line)),
      // What the browser adds to the program's own latency, in ms.
      outputMs: audio ? 1000 * ((audio.baseLatency || 0) + (audio.outputLatency || 0)) : 0,
    }),
    level: () => ({ percent: level.percent, muted: level.muted, gain: levelGain(),
                    applied: gainNode ? gainNode.gain.value : null }),
    typed: () => {
      const bytes = [];
      const n = ready || endedStatus !== null ? Module._torikago_typed_count() : 0;
      for (let i = 0; i < n; i++) bytes.push(Module._torikago_typed_byte(i));
      return bytes;
    },
  };

  // Installable and offline: the service worker keeps the site once it has been served
  // (a page opened from a file has none).
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy: " + e));
  }

  fit();
  canvas.focus();
})();
