// The sheet behind "Menu": every option, the packs, the records, the replays, the editor
// and the help, over the page, so that the screen holds the game and the keys a play
// needs. The button or F2 opens it; Esc, a tap outside it or its Close button closes it,
// and the focus goes back where it was.
(function (page) {
  "use strict";

  const sheet = document.getElementById("sheet");
  const button = document.getElementById("menu-button");
  page.sheetOpen = () => Boolean(sheet && sheet.open);
  page.openSheet = () => {
    if (!sheet || sheet.open) return;
    sheet.showModal();
    if (button) button.setAttribute("aria-expanded", "true");
  };
  page.closeSheet = () => {
    if (sheet && sheet.open) sheet.close();
  };
  page.toggleSheet = () => (page.sheetOpen() ? page.closeSheet() : page.openSheet());
  if (!sheet) return;
  sheet.addEventListener("close", () => {
    if (button) button.setAttribute("aria-expanded", "false");
  });
  if (button) button.addEventListener("click", page.openSheet);
  const close = document.getElementById("sheet-close");
  if (close) close.addEventListener("click", page.closeSheet);
  // A tap on the backdrop reaches the sheet itself, outside its box.
  sheet.addEventListener("click", (e) => {
    if (e.target !== sheet) return;
    const box = sheet.getBoundingClientRect();
    const inside = e.clientX >= box.left && e.clientX <= box.right && e.clientY >= box.top &&
                   e.clientY <= box.bottom;
    if (!inside) page.closeSheet();
  });
})(Page);
