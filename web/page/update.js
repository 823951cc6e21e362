// A new version told: "A new version is ready: Reload" once a new site has taken over the
// page, never in the middle of a play (at the menu, or when the game has ended), and
// taken by the reload.
(function (page) {
  "use strict";

  let ready = false;
  page.updateReady = () => {
    ready = true;
    page.showUpdate();
  };
  // Shown when the game shows no board: at its menu or once it has ended.
  page.showUpdate = () => {
    const note = document.getElementById("update");
    if (!ready || !note || !note.hidden) return;
    const inPlay = page.ready && page.hostUp && Module._torikago_board_shown() === 1;
    if (inPlay) return;
    note.hidden = false;
    page.fit();
  };
  const reload = document.getElementById("reload");
  if (reload) reload.addEventListener("click", () => location.reload());
})(Page);
