// How often the page wakes the program.
import assert from "node:assert/strict";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, kSlowSolve, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

useBrowser();

describe("pace", () => {
  // A slide's steps are short waits: the program runs through them a few milliseconds
  // ahead of real time and sleeps them in batches, rather than waking for each (435 wakes
  // a second before) or spinning.
  test("a typed-ahead solve sleeps in batches, at the simulation's screens", async () => {
    const page = await openPage();
    await atRest(page);
    await press(page, ["0"]);
    await atRest(page);
    const before = await page.evaluate(() => [window.torikago.sleeps(), performance.now()]);
    await press(page, kSlowSolve.slice(1));
    await atRest(page);
    const after = await page.evaluate(() => [window.torikago.sleeps(), performance.now()]);
    const perSecond = (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
    assert.ok(perSecond < 200, `${perSecond.toFixed(0)} wakes a second`);
    expectScreen("slow_solve", await pageScreen(page), { keys: kSlowSolve, records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
