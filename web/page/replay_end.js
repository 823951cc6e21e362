// The end of a watched replay, or Esc while watching: the address loses its #replay=, and
// the page offers "Watch again" (the same link) and "Play this stage" (the replay's stage,
// started for the player: its digit typed as the page starts again).
(function (page) {
  "use strict";

  const watched = location.hash.startsWith("#replay=") ? location.hash : "";
  const kStageToPlay = "torikago/stage-to-play";
  const box = document.getElementById("replay-end");
  const again = document.getElementById("watch-again");
  const play = document.getElementById("play-stage");
  let stage = "";
  let pack = "";
  page.replayEnded = (replayStage, packCode) => {
    stage = replayStage;
    pack = packCode;
    history.replaceState(null, "", location.pathname + location.search);
    Module.page.note("The replay is over.");
    if (box) box.hidden = false;
    if (again) again.focus();
    page.fit();
  };
  // The page starts again on the address: the replay's, or the stage's.
  function startAt(hash) {
    history.replaceState(null, "", location.pathname + location.search + hash);
    location.reload();
  }
  if (again) again.addEventListener("click", () => startAt(watched));
  if (play) {
    play.addEventListener("click", () => {
      try {
        sessionStorage.setItem(kStageToPlay, stage);
      } catch (e) {
        // no storage: the menu, where the player chooses
      }
      startAt(pack ? "#stages=" + pack : "");
    });
  }
  // The stage chosen at a replay's end, typed once the program reads keys.
  try {
    const chosen = sessionStorage.getItem(kStageToPlay);
    sessionStorage.removeItem(kStageToPlay);
    if (/^[0-9]$/.test(chosen || "")) page.type(chosen.charCodeAt(0));
  } catch (e) {
    // no storage: nothing was chosen
  }
})(Page);
