// Sound: the program's samples queued on the browser's audio output, and the player's
// sound level.
(function (page) {
  "use strict";

  let audio = null;
  let origin = 0; // audio-context time of sample 0 of the current timeline
  // What is scheduled, each block's source with its start and end (audio-context time).
  let scheduled = [];
  const audioCounts = { queued: 0, dropped: 0 };
  // Each timeline, for the tests: when its first queued sample plays, how long its queued
  // sound lasts and how long it stayed silent from its start.
  const timelines = [];
  // The stretches of audio-context time in which the queued sound is loud (a gap under
  // 2 ms between loud samples counts as loud, a square wave's own crossings), each with
  // the start of its timeline, for the tests: whether a note sounds on after the page
  // fell behind, from the moment it did, and when the latest note began.
  const loud = [];
  function noteSound(samples, from, n, rate, start) {
    const line = timelines[timelines.length - 1];
    if (line.startsAt === null) line.startsAt = start;
    for (let i = from; i < n; i++) {
      if (Math.abs(samples[i]) <= 0.01) continue;
      const t = start + (i - from) / rate;
      if (line.firstLoudMs === null) line.firstLoudMs = 1000 * (t - line.startsAt);
      const last = loud[loud.length - 1];
      if (last && t - last[1] < 0.002) last[1] = t + 1 / rate;
      else loud.push([t, t + 1 / rate, line.startsAt]);
    }
    line.queuedMs = 1000 * (start + (n - from) / rate - line.startsAt);
    if (loud.length > 400) loud.splice(0, loud.length - 400);
  }
  // A loud sample after 10 ms of quiet in the same timeline (the gap between two notes is
  // longer) begins a note, so that a note going on into a new timeline, softened in at
  // its start, is no new note. When the latest began, or null.
  function noteBeganAt() {
    for (let k = loud.length - 1; k >= 0; k--) {
      const quietSince = Math.max(loud[k][2], k > 0 ? loud[k - 1][1] : -Infinity);
      if (loud[k][0] - quietSince >= 0.01) return loud[k][0];
    }
    return null;
  }
  // What was scheduled to sound from `at` on never will.
  function cut(at) {
    for (const entry of scheduled) {
      if (entry.end <= at) continue;
      entry.end = Math.max(at, entry.start);
      try {
        entry.source.stop(entry.end);
      } catch (e) {}
    }
    while (loud.length && loud[loud.length - 1][0] >= at) loud.pop();
    if (loud.length && loud[loud.length - 1][1] > at) loud[loud.length - 1][1] = at;
  }
  // The first moment from t (audio-context time) at which sound is queued loud, or null.
  page.loudFrom = (t) => {
    for (const span of loud) {
      if (span[1] > t) return Math.max(span[0], t);
    }
    return null;
  };
  // The longest stretch of [from, to) (audio-context time) in which nothing loud sounds.
  page.longestQuiet = (from, to) => {
    let longest = 0;
    let at = from;
    for (const span of loud) {
      if (span[1] <= at) continue;
      if (span[0] >= to) break;
      longest = Math.max(longest, span[0] - at);
      at = Math.max(at, span[1]);
    }
    return Math.max(longest, to - at);
  };
  // The output runs only while the program has a sound timeline open: at the idle menu
  // and after the end it sleeps (suspended), and wakes for the next tone. The first
  // resume must come from a gesture, which unlocks the output for the page.
  let unlocked = false;
  let timeline = false;
  let audioWanted = false;
  function unlockAudio() {
    try {
      if (!audio) audio = new AudioContext({ latencyHint: "interactive" });
      if (!unlocked && !document.hidden) {
        audio.resume().then(() => {
          unlocked = true;
          if (!timeline) audio.suspend();
          page.wake();
        }, () => {});
      }
    } catch (e) {
      audio = null; // the page plays silent
    }
  }
  // A key, a tap or a button: the player is here, and the sound may start.
  page.gesture = () => {
    audioWanted = true;
    unlockAudio();
  };
  page.audioSleep = () => {
    timeline = false;
    if (audio && audio.state === "running") audio.suspend();
  };
  // The player's sound level, as on the desktop: F9 and F10 in steps of 10 % (3 dB each),
  // F8 mutes, the page's slider and box too; kept in the page's storage.
  const kLevelKey = "torikago/sound-level";
  const level = { percent: 100, muted: false };
  page.level = level;
  try {
    const kept = /^(\d+)( muted)?$/.exec(localStorage.getItem(kLevelKey) || "");
    if (kept && Number(kept[1]) <= 100 && Number(kept[1]) % 10 === 0) {
      level.percent = Number(kept[1]);
      level.muted = Boolean(kept[2]);
    }
  } catch (e) {}
  let gainNode = null;
  function levelGain() {
    return page.ready ? Module._torikago_level_gain(level.percent, level.muted ? 1 : 0) : 1;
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
  page.setLevel = (percent, muted) => {
    level.percent = Math.max(0, Math.min(100, percent));
    level.muted = muted;
    if (gainNode) gainNode.gain.value = levelGain();
    try {
      localStorage.setItem(kLevelKey, level.percent + (level.muted ? " muted" : ""));
    } catch (e) {}
    showLevel();
  };
  page.audioRate = () => (audio && unlocked && !document.hidden ? audio.sampleRate : 0);
  page.audioStart = (latencyMs) => {
    page.audioStop();
    timeline = true;
    if (audio.state === "suspended") audio.resume();
    origin = audio.currentTime + latencyMs / 1000;
    timelines.push({ startsAt: null, queuedMs: 0, firstLoudMs: null });
    if (timelines.length > 50) timelines.shift();
  };
  // The program hands over the wave ahead of what is final, as it goes on with no further
  // switch; a block from the moment a switch changed it takes the place of what was
  // scheduled from there on.
  page.audioQueue = (ptr, n, at) => {
    const rate = audio.sampleRate;
    const now = audio.currentTime;
    const first = origin + at / rate;
    let start = first;
    let skip = 0;
    if (start < now) {
      // Late: what is already past is dropped, never played as a burst.
      skip = Math.ceil((now - start) * rate);
      if (skip >= n) {
        audioCounts.dropped++;
        return (first - now) * 1000;
      }
      start += skip / rate;
    }
    cut(start);
    const buffer = audio.createBuffer(1, n - skip, rate);
    const samples = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n);
    buffer.copyToChannel(samples.subarray(skip), 0);
    noteSound(samples, skip, n, rate, start);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(levelNode());
    const entry = { source: source, start: start, end: start + (n - skip) / rate };
    source.onended = () => {
      const k = scheduled.indexOf(entry);
      if (k >= 0) scheduled.splice(k, 1);
    };
    scheduled.push(entry);
    source.start(start);
    audioCounts.queued++;
    return (first - now) * 1000;
  };
  page.audioStop = () => {
    if (!audio) return;
    cut(audio.currentTime);
    for (const entry of scheduled) {
      try {
        entry.source.stop();
      } catch (e) {}
    }
    scheduled = [];
  };
  document.addEventListener("visibilitychange", () => {
    // Hidden, the page is silent at once; the program drops what it plays meanwhile.
    if (audio) {
      if (document.hidden) audio.suspend();
      else if (audioWanted && timeline) audio.resume();
    }
    page.wake();
  });

  showLevel();
  const slider = document.getElementById("volume");
  if (slider) slider.addEventListener("input", () => page.setLevel(Number(slider.value), false));
  const muteBox = document.getElementById("mute");
  if (muteBox) muteBox.addEventListener("change", () => page.setLevel(level.percent, muteBox.checked));

  // What the tests look at.
  page.audioState = () => ({
    state: audio ? audio.state : "none",
    queued: audioCounts.queued,
    dropped: audioCounts.dropped,
    timelines: timelines.map((line) => Object.assign({}, line)),
    now: audio ? audio.currentTime : 0,
    noteBeganAt: noteBeganAt(),
    // What the browser adds to the program's own latency, in ms.
    outputMs: audio ? 1000 * ((audio.baseLatency || 0) + (audio.outputLatency || 0)) : 0,
  });
  page.levelState = () => ({ percent: level.percent, muted: level.muted, gain: levelGain(),
                             applied: gainNode ? gainNode.gain.value : null });
})(Page);
