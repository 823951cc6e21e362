// The buttons beside the screen, which type the game's keys; full screen; and the ended
// page's "Play again".
(function (page) {
  "use strict";

  // Q ends the game, and its button sits beside 9: the first tap asks ("Q?"), a second
  // within a few seconds ends it.
  const kQ = 113;
  let quitAsked = -Infinity;
  for (const button of document.querySelectorAll("#controls button[data-key]")) {
    button.addEventListener("click", (e) => {
      page.gesture();
      e.preventDefault();
      const key = Number(button.dataset.key);
      if (key === kQ && performance.now() - quitAsked > 3000) {
        quitAsked = performance.now();
        button.textContent = "Q?";
        setTimeout(() => (button.textContent = "Q"), 3000);
        return;
      }
      page.type(key);
    });
  }
  // In a stage the keys of a play, in the menu the stage digits and Q.
  page.boardShown = (shown) => {
    if (shown) page.controls.dataset.play = "on";
    else delete page.controls.dataset.play;
  };
  const playAgain = document.getElementById("play-again");
  if (playAgain) playAgain.addEventListener("click", () => location.reload());
  const fullscreenButton = document.getElementById("fullscreen");
  if (fullscreenButton) {
    fullscreenButton.addEventListener("click", () => {
      page.gesture();
      page.closeSheet();
      page.toggleFullscreen();
    });
  }
})(Page);
