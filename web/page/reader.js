// A board a screen reader can read: the "Read the board" button and the End key have the
// live region say the board row by row in the game's language (in the menu, its records
// as numbers). End types nothing on the game's keyboard, so the game never misses it.
(function (page) {
  "use strict";

  // The live region says the text; the same text again is said again (a region says only
  // a change), so it differs from the last by a no-break space.
  page.announce = (text) => {
    const region = document.getElementById("announce");
    if (!region) return;
    region.textContent = region.textContent === text ? text + "\u00a0" : text;
  };
  page.readBoard = () => {
    if (page.ready && page.hostUp) Module._torikago_read_board();
  };
  const button = document.getElementById("read-board");
  if (button) button.addEventListener("click", () => page.readBoard());
  window.addEventListener("keydown", (e) => {
    if (e.key !== "End" || e.altKey || e.ctrlKey || e.metaKey) return;
    // Keys in the sheet work its controls.
    if (page.sheetOpen()) return;
    e.preventDefault();
    page.readBoard();
  });
})(Page);
