// The page around the game's program, in one file a feature (web/page/*.js, in the order
// web/CMakeLists.txt lists them): this first one holds what they share. Emscripten puts
// them in front of its loader, all in one block that runs on the page alone (the Web
// Workers load the same program): what they give the loader goes on Module or Page, as a
// const or let of theirs stays in the block. The program calls Module.page (program.js).
//
// Page: the page's elements and its state, shared by the files that follow. A file takes
// what it uses one name at a time (const canvas = page.canvas): the loader's dead-code
// pass drops a destructuring declaration whose names it cannot follow.
var Page = (function () {
  "use strict";

  const canvas = document.getElementById("screen");
  const message = document.getElementById("message");
  // What the program's frames are drawn into: the canvas's own surface, handed to the
  // compositor frame by frame without the page's rendering steps (style, layout, paint)
  // where the browser can (an OffscreenCanvas in its place, with a 2D context of its
  // own: once handed over, the canvas gives none), else the canvas itself.
  const offscreen = canvas.transferControlToOffscreen &&
                    typeof OffscreenCanvasRenderingContext2D !== "undefined";
  const surface = offscreen ? canvas.transferControlToOffscreen() : canvas;
  const page = {
    canvas: canvas,
    surface: surface,
    stage: document.getElementById("stage"),
    controls: document.getElementById("controls"),
    message: message,
    context2d: surface.getContext("2d", { alpha: false }),
    kWidth: kScreen.width,
    kHeight: kScreen.height,
    // The program's runtime is up, and has not ended.
    ready: false,
    // The program has waited once: keys typed before then are kept (keys.js).
    hostUp: false,
    // The program's exit status once it has ended, else null.
    endedStatus: null,
    frames: 0,
    firstFrameAt: null,
    showMessage: (text) => {
      message.textContent = text;
    },
    // Until the first frame the page says it is loading; keys pressed meanwhile are kept.
    kLoading: "Loading torikago\u2026",
  };
  page.showMessage(page.kLoading);
  if (location.protocol === "file:") {
    page.showMessage("torikago cannot run from a file: a browser loads its program only from a " +
                     "web server. Serve the folder (scripts/web.sh --serve) and open the " +
                     "address it prints.");
  }
  if (!page.context2d) page.showMessage("This browser cannot draw torikago's screen (no 2D canvas).");
  return page;
})();
