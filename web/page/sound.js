// Sound: the program's samples queued on the browser's audio output, and the player's
// sound level.
(function (page) {
  "use strict";

  let audio = null;
  let origin = 0; // audio-context time of sample 0 of the current timeline
  const playing = new Set();
  const audioCounts = { queued: 0, dropped: 0 };
  // Each timeline's start, for the tests: how long its queued sound stayed silent. And
  // when the latest note began (audio-context time): a loud sample after 10 ms of quiet
  // in the same timeline (the gap between two notes is longer), so that a note going on
  // into a new timeline, softened in at its start, is no new note.
  const timelines = [];
  let quiet = 0; // samples
  let noteBeganAt = null;
  function noteTimeline(samples, from, n, rate, start) {
    const line = timelines[timelines.length - 1];
    if (!line) return;
    for (let i = from; i < n; i++) {
      const now = Math.abs(samples[i]) > 0.01;
      if (now && line.firstLoudMs === null) {
        line.firstLoudMs = line.queuedMs + (1000 * (i - from)) / rate;
      }
      if (now && quiet >= rate / 100) noteBeganAt = start + (i - from) / rate;
      quiet = now ? 0 : quiet + 1;
    }
    line.queuedMs += (1000 * (n - from)) / rate;
  }
  // The stretches of audio-context time in which the queued sound is loud (a gap under
  // 2 ms between loud samples counts as loud, a square wave's own crossings), for the
  // tests: whether a note sounds on after the page fell behind, from the moment it did.
  const loud = [];
  function noteLoud(samples, from, n, rate, start) {
    for (let i = from; i < n; i++) {
      if (Math.abs(samples[i]) <= 0.01) continue;
      const t = start + (i - from) / rate;
      const last = loud[loud.length - 1];
      if (last && t - last[1] < 0.002) last[1] = t + 1 / rate;
      else loud.push([t, t + 1 / rate]);
    }
    if (loud.length > 400) loud.splice(0, loud.length - 400);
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
    timelines.push({ queuedMs: 0, firstLoudMs: null });
    quiet = 0;
    if (timelines.length > 50) timelines.shift();
  };
  page.audioQueue = (ptr, n, at) => {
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
    // The hedge after the block before ends where this one starts.
    cutHedge(start);
    const buffer = audio.createBuffer(1, n - skip, rate);
    const samples = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n);
    buffer.copyToChannel(samples.subarray(skip), 0);
    noteTimeline(samples, skip, n, rate, start);
    noteLoud(samples, skip, n, rate, start);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(levelNode());
    source.onended = () => playing.delete(source);
    playing.add(source);
    source.start(start);
    audioCounts.queued++;
    return skip ? 0 : (start - now) * 1000;
  };
  // The tone going on after the latest block, for when the next one comes late: it sounds
  // until that block starts (audioQueue stops it there).
  let hedge = null;
  let hedgeStart = 0;
  function cutHedge(at) {
    if (!hedge) return;
    try {
      hedge.stop(at);
    } catch (e) {}
    const samples = hedge.buffer.getChannelData(0);
    const rate = hedge.buffer.sampleRate;
    const played = Math.min(samples.length, Math.max(0, Math.round((at - hedgeStart) * rate)));
    noteLoud(samples, 0, played, rate, hedgeStart);
    hedge = null;
  }
  page.audioHedge = (ptr, n, at) => {
    if (n <= 0 || !audio) return;
    const rate = audio.sampleRate;
    const start = origin + at / rate;
    if (start < audio.currentTime) return;
    const buffer = audio.createBuffer(1, n, rate);
    buffer.copyToChannel(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n), 0);
    hedge = audio.createBufferSource();
    hedge.buffer = buffer;
    hedge.connect(levelNode());
    const mine = hedge;
    hedge.onended = () => playing.delete(mine);
    playing.add(hedge);
    hedge.start(start);
    hedgeStart = start;
  };
  page.audioStop = () => {
    if (audio) cutHedge(audio.currentTime);
    // What was to sound after now never will.
    if (audio) {
      const now = audio.currentTime;
      while (loud.length && loud[loud.length - 1][0] >= now) loud.pop();
      if (loud.length && loud[loud.length - 1][1] > now) loud[loud.length - 1][1] = now;
    }
    for (const source of playing) {
      try {
        source.stop();
      } catch (e) {}
    }
    playing.clear();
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
    noteBeganAt: noteBeganAt,
    // What the browser adds to the program's own latency, in ms.
    outputMs: audio ? 1000 * ((audio.baseLatency || 0) + (audio.outputLatency || 0)) : 0,
  });
  page.levelState = () => ({ percent: level.percent, muted: level.muted, gain: levelGain(),
                             applied: gainNode ? gainNode.gain.value : null });
})(Page);
