// The screen: the program's frames drawn into the canvas, the canvas's size and place on
// the page, and full screen.
(function (page) {
  "use strict";

  const canvas = page.canvas;
  const surface = page.surface;
  const stage = page.stage;
  const kWidth = page.kWidth;
  const kHeight = page.kHeight;

  // How the picture fills a room of width x height CSS pixels at `ratio` device pixels a
  // CSS pixel. Whole: the largest whole number of device pixels a game pixel, where that
  // fills at least four fifths of what the room allows, so every stroke has one width.
  // Else sharp-bilinear, as on the desktop: the frame is scaled up by the largest whole
  // number that fits (at least 1) with no smoothing, then smoothed to fill the room, so
  // that no row or column drops out. `perPixel` is device pixels a game pixel.
  page.pixelScale = (width, height, ratio) => {
    const most = Math.min(width * ratio / kWidth, height * ratio / kHeight);
    const whole = Math.floor(most);
    if (whole >= 1 && whole >= 0.8 * most) return { rule: "whole", perPixel: whole, prescale: 1 };
    return { rule: "sharp-bilinear", perPixel: most, prescale: Math.max(1, whole) };
  };

  // The frame as the program drew it. Whole, the canvas's surface is the frame and the
  // style sheet scales it pixel for pixel. Sharp-bilinear, the surface holds one pixel per
  // device pixel, drawn from the frame scaled up by the prescale without smoothing
  // (`sharp`), then smoothed by straight bilinear filtering (the browser's own "low"
  // quality: its better filters ring, and a stroke's light would change with where it
  // falls).
  let frame = surface;
  let sharp = null;
  let display = null; // { prescale, width, height } in sharp-bilinear, else null
  let image = null;
  function context(c) {
    return c.getContext("2d", { alpha: false });
  }
  function show(x, y, w, h) {
    if (!display) return;
    const k = display.prescale;
    if (sharp !== frame) {
      const c = context(sharp);
      c.imageSmoothingEnabled = false;
      c.drawImage(frame, x, y, w, h, x * k, y * k, w * k, h * k);
    }
    // The device pixels the rectangle reaches, with the one pixel the filter spreads.
    const sx = display.width / kWidth;
    const sy = display.height / kHeight;
    const left = Math.max(0, Math.floor((x - 1) * sx));
    const top = Math.max(0, Math.floor((y - 1) * sy));
    const right = Math.min(display.width, Math.ceil((x + w + 1) * sx));
    const bottom = Math.min(display.height, Math.ceil((y + h + 1) * sy));
    const c = context(surface);
    c.save();
    c.beginPath();
    c.rect(left, top, right - left, bottom - top);
    c.clip();
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = "low";
    c.drawImage(sharp, 0, 0, display.width, display.height);
    c.restore();
  }
  function setDisplay(next) {
    const same = (display === null && next === null) ||
                 (display && next && display.prescale === next.prescale &&
                  display.width === next.width && display.height === next.height);
    if (same) return;
    if (frame === surface && next) {
      // The frame leaves the canvas, with what it shows.
      frame = document.createElement("canvas");
      frame.width = kWidth;
      frame.height = kHeight;
      context(frame).drawImage(surface, 0, 0);
      image = null;
    }
    display = next;
    if (!next) {
      surface.width = kWidth;
      surface.height = kHeight;
      context(surface).drawImage(frame, 0, 0);
      frame = surface;
      sharp = null;
      image = null;
      return;
    }
    if (next.prescale === 1) {
      sharp = frame;
    } else {
      sharp = document.createElement("canvas");
      sharp.width = kWidth * next.prescale;
      sharp.height = kHeight * next.prescale;
    }
    surface.width = next.width;
    surface.height = next.height;
    show(0, 0, kWidth, kHeight);
  }
  page.present = (ptr, x, y, w, h) => {
    if (!page.context2d) return;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.ptr !== ptr) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, kWidth * kHeight * 4),
                            kWidth, kHeight);
      image.ptr = ptr;
    }
    context(frame).putImageData(image, 0, 0, x, y, w, h);
    show(x, y, w, h);
    if (page.frames++ === 0) {
      page.firstFrameAt = performance.now();
      if (page.message.textContent === page.kLoading) page.showMessage("");
      for (const run of firstFrameWaits.splice(0)) setTimeout(run, 0);
    }
  };
  // Runs `run` once the first frame is on the canvas (at once after it).
  const firstFrameWaits = [];
  page.afterFirstFrame = (run) => {
    if (page.frames > 0) setTimeout(run, 0);
    else firstFrameWaits.push(run);
  };
  // The frame as the program drew it, for the tests.
  page.frameCanvas = () => frame;

  // The picture centred in the room, its corners on whole device pixels.
  page.fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const room = stage.getBoundingClientRect();
    const width = room.width || window.innerWidth;
    const height = room.height || window.innerHeight;
    const scale = page.pixelScale(width, height, ratio);
    // A fraction of a device pixel over would cut the picture's edge: sizes round down.
    const deviceWidth = Math.floor(kWidth * scale.perPixel);
    const deviceHeight = Math.floor(kHeight * scale.perPixel);
    setDisplay(scale.rule === "whole" ? null
               : { prescale: scale.prescale, width: deviceWidth, height: deviceHeight });
    const left = Math.round((room.left + (width - deviceWidth / ratio) / 2) * ratio) / ratio;
    const top = Math.round((room.top + (height - deviceHeight / ratio) / 2) * ratio) / ratio;
    canvas.style.width = deviceWidth / ratio + "px";
    canvas.style.height = deviceHeight / ratio + "px";
    canvas.style.left = left - room.left + "px";
    canvas.style.top = top - room.top + "px";
    page.scale = Object.assign({ ratio: ratio, width: window.innerWidth, height: window.innerHeight },
                               scale);
  };
  window.addEventListener("resize", page.fit);
  document.addEventListener("fullscreenchange", page.fit);
  if (screen.orientation) screen.orientation.addEventListener("change", page.fit);
  // A zoom changes the device pixels a CSS pixel: watched at the ratio of the moment.
  function watchZoom() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => {
      page.fit();
      watchZoom();
    }, { once: true });
  }
  watchZoom();
  // Any row that comes or goes (a note, a message) changes the room; so does a zoom, in
  // device pixels.
  if (window.ResizeObserver) {
    const watch = new ResizeObserver(() => page.fit());
    try {
      watch.observe(stage, { box: "device-pixel-content-box" });
    } catch (e) {
      watch.observe(stage);
    }
  }

  page.toggleFullscreen = () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  };
})(Page);
