// The screen: the program's frames drawn into the canvas, the canvas's size on the page,
// and full screen.
(function (page) {
  "use strict";

  const canvas = page.canvas;
  const stage = page.stage;
  const context2d = page.context2d;
  const kWidth = page.kWidth;
  const kHeight = page.kHeight;

  let image = null;
  page.present = (ptr, x, y, w, h) => {
    if (!context2d) return;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.ptr !== ptr) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, kWidth * kHeight * 4),
                            kWidth, kHeight);
      image.ptr = ptr;
    }
    context2d.putImageData(image, 0, 0, x, y, w, h);
    if (page.frames++ === 0) {
      page.firstFrameAt = performance.now();
      if (page.message.textContent === page.kLoading) page.showMessage("");
    }
  };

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
  page.fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === stage;
    const width = Math.floor(stage.getBoundingClientRect().width) || window.innerWidth;
    const height = full || beside.matches ? window.innerHeight : window.innerHeight - rowsUnder();
    const most = Math.min(width * ratio / kWidth, height * ratio / kHeight);
    const scale = most >= ratio ? Math.floor(most) : most;
    // A fraction of a pixel over would cut the picture's edge: sizes are rounded down.
    canvas.style.width = Math.floor(kWidth * scale / ratio) + "px";
    canvas.style.height = Math.floor(kHeight * scale / ratio) + "px";
  };
  window.addEventListener("resize", page.fit);
  beside.addEventListener("change", page.fit);
  document.addEventListener("fullscreenchange", page.fit);

  page.toggleFullscreen = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  };
})(Page);
