// The stage editor, drawn by clicks, checked, played and linked.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { pageScreen, simScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { sim, pictures, fresh, kSlowSolve, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

useBrowser();

describe("the stage editor", () => {
  // Stage 0, drawn on the editor's first grid (7 x 6, walls round an empty inside).
  const kStage0 = [
    ["*", [1, 1], [4, 2], [4, 3], [1, 4]],
    ["+", [5, 1], [5, 4]],
    ["#", [2, 2], [3, 2], [5, 2], [2, 3], [3, 3], [5, 3]],
  ];
  const kStage0Code = "AQEHBhDVkMQzVlDT";

  async function paint(page, tool, cells) {
    await page.click(`#tools button[data-cell="${tool}"]`);
    for (const [x, y] of cells) await page.click(`#grid [data-x="${x}"][data-y="${y}"]`);
  }
  async function verdict(page, test) {
    await page.waitForFunction(test, { timeout: 30000, polling: 50 });
    return page.evaluate(() => window.editor.result());
  }

  test("stage 0 drawn by clicks is solved in 16, played, and opened from its link", async () => {
    const page = await openPage({ query: "editor.html" });
    for (const [tool, ...cells] of kStage0) await paint(page, tool, cells);
    const result = await verdict(page, () => {
      const r = window.editor.result();
      return r && r.problems.length === 0;
    });
    assert.equal(result.fewest, 16);
    assert.equal(result.code, kStage0Code);
    assert.match(await page.$eval("#verdict", (e) => e.textContent), /^Solvable: fewest moves 16, /);
    // A third person is told at its cell (the third in reading order), and nothing can be
    // played.
    await paint(page, "+", [[2, 1]]);
    const bad = await verdict(page, () => {
      const r = window.editor.result();
      return r && r.problems.length > 0;
    });
    // In the editor's words: its rows and columns from 1, no file's lines, no map characters.
    assert.deepEqual(bad.problems.map((p) => p.message), ["a third person at row 5, column 6: a stage has exactly 2"]);
    assert.equal(await page.$$eval("#grid .bad", (cells) => cells.length) > 0, true);
    assert.equal(await page.$eval("#play", (b) => b.disabled), true);
    await paint(page, " ", [[2, 1]]);
    // A gap in the border, and a stage with one person.
    await paint(page, " ", [[4, 0], [5, 1]]);
    const gap = await verdict(page, () => {
      const r = window.editor.result();
      return r && r.problems.length > 0;
    });
    assert.deepEqual(gap.problems.map((p) => p.message),
                     ["the border has a gap at row 1, column 5", "the stage has 1 person; it needs exactly 2"]);
    assert.equal(await page.$eval("#verdict", (e) => e.textContent),
                 "the border has a gap at row 1, column 5\nthe stage has 1 person; it needs exactly 2");
    await paint(page, "#", [[4, 0]]);
    await paint(page, "+", [[5, 1]]);
    await verdict(page, () => {
      const r = window.editor.result();
      return r && r.problems.length === 0;
    });
    await Promise.all([page.waitForNavigation(), page.click("#play")]);
    assert.equal(await page.evaluate(() => location.hash), "#stages=" + kStage0Code);
    await atRest(page);
    const packRun = { records: fresh, args: ["--stages", kStage0Code] };
    expectScreen("editor-played", await pageScreen(page), { keys: "", ...packRun });
    await press(page, [...kSlowSolve]);
    await atRest(page);
    expectScreen("editor-solved", await pageScreen(page), { keys: kSlowSolve, ...packRun });
    assert.deepEqual(page.errors, []);
    await page.done();

    const linked = await openPage({ query: "#stages=" + result.code });
    await atRest(linked);
    expectScreen("editor-link", await pageScreen(linked), { keys: "", ...packRun });
    await linked.done();
  });

  // The grid is the game's board: each cell the game's own picture (a wall's right edge
  // where its run ends), each game pixel a whole number of device pixels, so that the
  // grid's screenshot is the simulation's board with every pixel repeated.
  test("the grid shows the game's own cells at whole device pixels, as the simulation's board", async () => {
    const board = simScreen({ sim, pictures, keys: "0", records: fresh });
    for (const [width, height, ratio] of [[800, 600, 1], [390, 844, 3]]) {
      const page = await openPage({ query: "editor.html" });
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      for (const [tool, ...cells] of kStage0) await paint(page, tool, cells);
      await page.evaluate(() => document.activeElement.blur());
      const n = await page.evaluate(() => window.editor.devicePixels());
      const box = await page.evaluate(() => {
        const r = document.querySelector("#grid button").getBoundingClientRect();
        return { x: r.left, y: r.top };
      });
      const png = await page.screenshot();
      const shot = execFileSync("convert", ["png:-", "-depth", "8", "rgb:-"], { input: png, maxBuffer: 64 << 20 });
      const [left, top, stride] = [Math.round(box.x * ratio), Math.round(box.y * ratio), width * ratio];
      let differ = 0;
      for (let y = 0; y < 6 * 30 * n; y++) {
        for (let x = 0; x < 7 * 30 * n; x++) {
          const at = ((top + y) * stride + left + x) * 3;
          const want = (Math.floor(y / n) * 640 + Math.floor(x / n)) * 3;
          if (shot.compare(board, want, want + 3, at, at + 3) !== 0) differ++;
        }
      }
      assert.equal(differ, 0, `${width} x ${height} x ${ratio}, ${n} device pixels a game pixel`);
      assert.deepEqual(page.errors, []);
      await page.done();
    }
  });
});
