// How often the page wakes the program, and the pace it keeps.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, kPictureFile, kRecordsFile, kSlowSolve, openPage, atRest, pictures, press,
         expectScreen, sim, useBrowser } from "./fixture.mjs";

useBrowser();

// The virtual seconds torikago-sim plays with these keys typed at once, until its last
// key wait: the length of its sound capture, which ends where the run ends.
function simSeconds(keys) {
  const dir = mkdtempSync(join(tmpdir(), "torikago-pace-"));
  try {
    copyFileSync(pictures, join(dir, kPictureFile));
    writeFileSync(join(dir, kRecordsFile), fresh, "latin1");
    const wav = join(dir, "run.wav");
    const run = spawnSync(sim, ["--dir", dir, "--keys", keys, "--wav", wav]);
    if (run.status !== 0 && run.status !== 3) throw new Error(`torikago-sim ended with ${run.status}`);
    return (statSync(wav).size - 44) / 2 / 44100;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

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
    // The slides take the simulation's time: the page's sleeps wake when asked (a sleep
    // woken late by a few milliseconds each time ran the solve 6 % slow before).
    const simulated = simSeconds(kSlowSolve) - simSeconds(kSlowSolve.slice(0, 1));
    const played = (after[1] - before[1]) / 1000;
    assert.ok(Math.abs(played - simulated) < 0.03 * simulated,
              `the solve took ${played.toFixed(3)} s, the simulation ${simulated.toFixed(3)} s`);
    expectScreen("slow_solve", await pageScreen(page), { keys: kSlowSolve, records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
