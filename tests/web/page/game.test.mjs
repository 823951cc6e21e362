// A whole game, from the menu to the end, against the simulation's screens.
import assert from "node:assert/strict";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, kRecordsKey, kSolve, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

useBrowser();

describe("a whole game on the page", () => {
  test("menu, moves, a solve, its record after a reload, the end", async () => {
    const page = await openPage();
    await atRest(page);
    expectScreen("menu", await pageScreen(page), { keys: "", records: fresh });

    await press(page, ["0", "ArrowLeft", "ArrowUp", "ArrowRight"]);
    await atRest(page);
    const moves = "0<left><up><right>";
    expectScreen("stage0-moves", await pageScreen(page), { keys: moves, records: fresh });

    await press(page, ["m", ...kSolve]);
    await atRest(page);
    const solved = moves + "m" + kSolve;
    expectScreen("stage0-solved", await pageScreen(page), { keys: solved, records: fresh });

    await press(page, ["Space"]);
    await atRest(page);
    expectScreen("menu-record", await pageScreen(page), { keys: solved + " ", records: fresh });
    // The solve in 16 moves is kept as on the desktop: the records file's twenty digits.
    const records = await page.evaluate((key) => localStorage.getItem(key), kRecordsKey);
    assert.equal(records, "16" + fresh.slice(2));

    await page.reload();
    await atRest(page);
    expectScreen("menu-after-reload", await pageScreen(page), { keys: "", records });

    await press(page, ["q"]);
    await page.waitForFunction(() => window.torikago.ended() !== null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.torikago.ended()), 0);
    expectScreen("end", await pageScreen(page), { keys: "q", records });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  // Where the browser cannot hand the canvas's surface to the compositor, the frames are
  // drawn into the canvas itself, the same pixels.
  test("without an OffscreenCanvas the canvas itself shows the game", async () => {
    const page = await openPage({ beforeLoad: () => {
      delete HTMLCanvasElement.prototype.transferControlToOffscreen;
    } });
    await atRest(page);
    await press(page, ["0", "ArrowLeft", "ArrowUp"]);
    await atRest(page);
    assert.equal(await page.evaluate(() => window.torikago.frameCanvas() instanceof HTMLCanvasElement),
                 true);
    expectScreen("stage0-moves-canvas", await pageScreen(page),
                 { keys: "0<left><up>", records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
