// Links to share: the address of what is played, and the kept plays as replay links.
(function (page) {
  "use strict";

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
  page.replayLink = () => (lastReplay ? replayLink() : "");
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
  // A play has ended and been kept: its code.
  page.playKept = (code) => {
    lastReplay = code;
    if (copyReplay) copyReplay.hidden = false;
    listReplays();
    page.fit();
  };
})(Page);
