// Where the picture and the rows lie, from a phone to a desktop window.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPage, atRest, useBrowser } from "./fixture.mjs";

useBrowser();

describe("layout", () => {
  // Every row of the page is shown and the picture lies whole on the screen, clear of the
  // buttons, from a landscape phone to a desktop window.
  test("the picture and every row fit, on phones held sideways too", async () => {
    for (const [width, height] of [[844, 390], [640, 360], [700, 480], [800, 600], [390, 844]]) {
      const page = await openPage();
      await page.setViewport({ width, height });
      await atRest(page);
      await page.evaluate(() => new Promise(requestAnimationFrame));
      const rects = await page.evaluate(() => {
        const box = (e) => { const r = e.getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom }; };
        return { screen: box(document.getElementById("screen")),
                 rows: ["controls", "options", "help"].map((id) => box(document.getElementById(id))),
                 w: innerWidth, h: innerHeight, scrolls: document.documentElement.scrollHeight > innerHeight };
      });
      const where = `${width} x ${height}: ${JSON.stringify(rects)}`;
      const inside = (b) => b.l >= 0 && b.t >= 0 && b.r <= rects.w + 0.5 && b.b <= rects.h + 0.5;
      assert.ok(inside(rects.screen), "the picture is cut: " + where);
      assert.ok(rects.screen.r - rects.screen.l >= 320, "the picture is tiny: " + where);
      for (const row of rects.rows) {
        assert.ok(inside(row), "a row is off the screen: " + where);
        const apart = row.t >= rects.screen.b - 0.5 || row.b <= rects.screen.t + 0.5 ||
                      row.l >= rects.screen.r - 0.5 || row.r <= rects.screen.l + 0.5;
        assert.ok(apart, "a row lies over the picture: " + where);
      }
      await page.done();
    }
  });
});
