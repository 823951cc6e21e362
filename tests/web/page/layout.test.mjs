// Where the picture and the rows lie, from a phone to a desktop window, and how its pixels
// are scaled.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { describe, test } from "node:test";
import { pageScreen } from "../screens.mjs";
import { openPage, atRest, press, useBrowser } from "./fixture.mjs";

useBrowser();

const kWidth = 640;
const kHeight = 400;

// The picture as the screen shows it, in device pixels: { width, height, rgb }, cut from
// a screenshot of the whole page.
async function shownPicture(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, ratio: devicePixelRatio,
             pageWidth: innerWidth, pageHeight: innerHeight };
  });
  const png = await page.screenshot();
  const whole = { width: Math.round(box.pageWidth * box.ratio), height: Math.round(box.pageHeight * box.ratio) };
  const rgb = execFileSync("convert", ["png:-", "-depth", "8", "rgb:-"], { input: png, maxBuffer: 64 << 20 });
  assert.equal(rgb.length, whole.width * whole.height * 3, "the screenshot's size");
  const left = Math.round(box.x * box.ratio);
  const top = Math.round(box.y * box.ratio);
  const width = Math.round(box.width * box.ratio);
  const height = Math.round(box.height * box.ratio);
  const out = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    const from = ((top + y) * whole.width + left) * 3;
    rgb.copy(out, y * width * 3, from, from + width * 3);
  }
  return { width, height, rgb: out };
}

// Every stroke one game pixel wide with dark on both sides, upright over four rows or
// more: its game column, and the game row at its middle.
function uprightStrokes(frame) {
  const light = (x, y) => Math.max(frame[(y * kWidth + x) * 3], frame[(y * kWidth + x) * 3 + 1],
                                   frame[(y * kWidth + x) * 3 + 2]);
  const dark = (x, y) => x < 0 || x >= kWidth || light(x, y) === 0;
  const strokes = [];
  for (let x = 0; x < kWidth; x++) {
    let run = 0;
    for (let y = 0; y <= kHeight; y++) {
      if (y < kHeight && light(x, y) > 96 && [-2, -1, 1, 2].every((d) => dark(x + d, y))) {
        run++;
        continue;
      }
      if (run >= 4) strokes.push({ x, y: y - 1 - (run >> 1) });
      run = 0;
    }
  }
  return strokes;
}

// How wide a stroke is shown, in device pixels: the light across it, summed over the
// device columns its game pixel reaches under any filter that spreads it by up to one game
// pixel (never its dark neighbours' neighbours), over its own light. Shown sharp or
// smoothed, a stroke has the sum of its scale, wherever it falls; shown by the nearest
// device pixels at a fraction, it has one or the other whole number.
function shownWidth(shot, frame, stroke, perPixel) {
  const at = (stroke.y * kWidth + stroke.x) * 3;
  const channel = [0, 1, 2].reduce((a, c) => (frame[at + c] > frame[at + a] ? c : a), 0);
  const y = Math.floor((stroke.y + 0.5) * perPixel);
  let sum = 0;
  for (let x = 0; x < shot.width; x++) {
    const game = (x + 0.5) / perPixel;
    if (game >= stroke.x - 1 && game < stroke.x + 2) sum += shot.rgb[(y * shot.width + x) * 3 + channel];
  }
  return sum / frame[at + channel];
}

// What the picture takes of a window (rectangles in CSS pixels: the picture, its room):
// at least four fifths of the window's height, or, where its room spans the window's
// width and the width is what limits it, four fifths of the width. Held upright or not,
// the keys and the rows never take the room the picture needs.
function shortOfTheWindow(picture, room, width, height) {
  const wide = (r) => r.r - r.l;
  const high = (r) => r.b - r.t;
  const widthLimits = room.l <= 0.5 && room.r >= width - 0.5 && wide(room) / kWidth <= high(room) / kHeight;
  if (widthLimits) return wide(picture) >= 0.8 * width ? null : `${wide(picture)} wide of ${width}`;
  return high(picture) >= 0.8 * height ? null : `${high(picture)} high of ${height}`;
}

// Where the page's parts lie, in CSS pixels (run in the page): the picture, its room,
// the keys' block and the note, and every key shown.
function layoutNow() {
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { l: r.left, t: r.top, r: r.right, b: r.bottom };
  };
  return { screen: box(document.getElementById("screen")), room: box(document.getElementById("stage")),
           rows: ["controls", "note"].map((id) => box(document.getElementById(id))),
           keys: [...document.querySelectorAll("#controls button")]
             .filter((b) => b.checkVisibility() && b.getBoundingClientRect().width > 1).map(box),
           w: innerWidth, h: innerHeight };
}

describe("layout", () => {
  // Each screen in turn on one page, so that the picture is scaled again as the window
  // turns (the second), as it changes size, and at a zoom (the last: the window before it
  // at 200 %, half its CSS pixels at twice the device pixels each). The rule by hand:
  // a whole number of device pixels a game pixel where that fills four fifths of the
  // most the room allows (at 360 x 640 x 2 one device pixel fills 320 of 360), else
  // sharp-bilinear, prescaled by the whole part of the most.
  // Windows under 16:9 keep the picture large too, their keys in one row under it: at
  // 700 x 480 it fits at one device pixel a game pixel over them, at 1024 x 768 x 2 at
  // three (15 of the width's 16 parts).
  const kScreens = [
    // width, height, device pixels a CSS pixel, rule, prescale
    [390, 844, 3, "sharp-bilinear", 1],
    [844, 390, 3, "sharp-bilinear", 2],
    [360, 640, 2, "whole", 1],
    [640, 360, 1, "sharp-bilinear", 1],
    [700, 480, 1, "whole", 1],
    [800, 600, 1, "whole", 1],
    [1024, 768, 2, "whole", 1],
    [1280, 720, 1, "sharp-bilinear", 1],
    [640, 360, 2, "sharp-bilinear", 1],
  ];
  test("the picture fills the room by whole device pixels or sharp-bilinear, strokes of one width", async () => {
    const page = await openPage();
    for (const [width, height, ratio, rule, prescale] of kScreens) {
      const where = `${width} x ${height} x ${ratio}`;
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      // Until the page has scaled the picture for this screen.
      await page.waitForFunction((w, h, r) => {
        const scale = window.torikago.scale();
        return scale && scale.ratio === r && scale.width === w && scale.height === h;
      }, { timeout: 5000, polling: 20 }, width, height, ratio).catch(async (e) => {
        throw new Error(`${where}: ${e.message}: ` +
                        JSON.stringify(await page.evaluate(() => window.torikago.scale())));
      });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      await atRest(page);
      const scale = await page.evaluate(() => window.torikago.scale());
      assert.deepEqual([scale.rule, scale.prescale], [rule, prescale], where);
      const shot = await shownPicture(page);
      const { screen, room } = await page.evaluate(layoutNow);
      assert.equal(shortOfTheWindow(screen, room, width, height), null, where);
      // Smoothed to fill a room the width limits, the picture is the room's width.
      if (rule === "sharp-bilinear" && (room.r - room.l) / kWidth <= (room.b - room.t) / kHeight) {
        assert.equal(shot.width, Math.floor((room.r - room.l) * ratio), where);
      }
      // By the whole rule every game pixel is n x n device pixels: the screenshot is the
      // frame, each pixel repeated.
      const frame = await pageScreen(page);
      if (rule === "whole") {
        const n = scale.perPixel;
        assert.equal(shot.width, kWidth * n, where);
        let differ = 0;
        for (let y = 0; y < shot.height; y++) {
          for (let x = 0; x < shot.width; x++) {
            const from = (Math.floor(y / n) * kWidth + Math.floor(x / n)) * 3;
            const to = (y * shot.width + x) * 3;
            if (shot.rgb.compare(frame, from, from + 3, to, to + 3) !== 0) differ++;
          }
        }
        assert.equal(differ, 0, `${where}: pixels off the frame`);
      }
      // Strokes of one width: every lone upright stroke of the menu's text and frame is
      // shown at the scale's own width, whichever device pixel it falls on; none drops out.
      const strokes = uprightStrokes(frame);
      assert.ok(strokes.length > 50, `${where}: ${strokes.length} strokes`);
      const widths = strokes.map((s) => shownWidth(shot, frame, s, scale.perPixel) / scale.perPixel);
      const [least, most] = [Math.min(...widths), Math.max(...widths)];
      if (rule === "whole") assert.deepEqual([least, most], [1, 1], where);
      else assert.ok(least >= 0.8 && most <= 1.3, `${where}: widths ${least.toFixed(2)} to ${most.toFixed(2)} of a pixel`);
    }
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  // Every row of the page is shown and the picture lies whole on the screen, as large as
  // the window allows, clear of the keys and the rows under them (a note here), at the
  // menu and in a stage, from a phone held either way to desktop windows of every shape;
  // every key at least 24 CSS pixels each way, as axe's target-size rule asks.
  test("the picture and every row fit, clear of each other, in windows of every shape", async () => {
    const kWindows = [[844, 390], [640, 360], [640, 400], [700, 480], [800, 600], [1024, 768], [390, 844], [1280, 720]];
    for (const [width, height] of kWindows) {
      // A setting the game refuses leaves a note.
      const page = await openPage({ query: "?speed=3" });
      await page.setViewport({ width, height });
      await atRest(page);
      // "Read the board" shows only with the focus, in the keys' row or column.
      for (const at of ["the menu", "the menu, Read the board focused", "stage 0"]) {
        if (at === "the menu, Read the board focused") await page.focus("#read-board");
        if (at === "stage 0") {
          await page.focus("#screen");
          await press(page, ["0"]);
          await atRest(page);
        }
        await page.evaluate(() => new Promise(requestAnimationFrame));
        const rects = await page.evaluate(layoutNow);
        const where = `${width} x ${height}, ${at}: ${JSON.stringify(rects)}`;
        const inside = (b) => b.l >= 0 && b.t >= 0 && b.r <= rects.w + 0.5 && b.b <= rects.h + 0.5;
        assert.ok(inside(rects.screen), "the picture is cut: " + where);
        assert.equal(shortOfTheWindow(rects.screen, rects.room, width, height), null, where);
        assert.ok(rects.keys.length >= (at === "stage 0" ? 4 : 12), "keys are missing: " + where);
        for (const row of [...rects.rows, ...rects.keys]) {
          assert.ok(row.b > row.t, "a row is not shown: " + where);
          assert.ok(inside(row), "a row or key is off the screen: " + where);
          const apart = row.t >= rects.screen.b - 0.5 || row.b <= rects.screen.t + 0.5 ||
                        row.l >= rects.screen.r - 0.5 || row.r <= rects.screen.l + 0.5;
          assert.ok(apart, "a row lies over the picture: " + where);
        }
        for (const key of rects.keys) {
          assert.ok(key.r - key.l >= 24 && key.b - key.t >= 24, "a key is too small to hit: " + where);
        }
      }
      await page.done();
    }
  });
});
