// How often the page wakes the program.
import assert from "node:assert/strict";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, kSlowSolve, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

useBrowser();

describe("pace", () => {
  // A slide's steps are short waits: the program runs through them a few milliseconds
  // ahead of real time and sleeps them in batches, rather than waking for each (435 wakes
  // a second before) or spinning on the clock (thousands of reads a wake before).
  test("a typed-ahead solve sleeps in batches, at the simulation's screens", async () => {
    // Every read of the page's clock counted.
    const page = await openPage({ beforeLoad: () => {
      const read = performance.now.bind(performance);
      window.clockReads = 0;
      performance.now = () => {
        window.clockReads++;
        return read();
      };
    } });
    await atRest(page);
    await press(page, ["0"]);
    await atRest(page);
    const counts = () => page.evaluate(() => [window.torikago.sleeps(), performance.now(),
                                              window.clockReads]);
    const before = await counts();
    await press(page, kSlowSolve.slice(1));
    await atRest(page);
    const after = await counts();
    const perSecond = (after[0] - before[0]) / ((after[1] - before[1]) / 1000);
    assert.ok(perSecond < 200, `${perSecond.toFixed(0)} wakes a second`);
    const readsPerWake = (after[2] - before[2]) / (after[0] - before[0]);
    assert.ok(readsPerWake < 100, `${readsPerWake.toFixed(0)} reads of the clock a wake`);
    expectScreen("slow_solve", await pageScreen(page), { keys: kSlowSolve, records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
