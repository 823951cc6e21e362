// Touch and the mouse: a stroke on the page outside the buttons. A swipe tilts the board,
// a tap is a key. A second finger down (a pinch) makes the stroke no move at all, until
// every finger is up again.
(function (page) {
  "use strict";

  const kSwipe = 24; // CSS pixels: a shorter stroke is a tap
  let stroke = null;
  const down = new Set();
  window.addEventListener("pointerdown", (e) => {
    if (e.target.closest && e.target.closest("button, #sheet, #rows")) return;
    page.gesture();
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
    if (!page.ready) return;
    Module._torikago_stroke(dx, dy, kSwipe);
    page.wake();
  });
  window.addEventListener("pointercancel", () => {
    stroke = null;
  });
})(Page);
