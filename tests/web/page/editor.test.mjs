// The stage editor, drawn by clicks, checked, played and linked.
import assert from "node:assert/strict";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, kSlowSolve, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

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
});
