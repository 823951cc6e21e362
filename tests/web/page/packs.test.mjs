// Stage packs: in the address, opened, the stage of the day, ready and new.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { sim, fresh, kRecordsKey, kSolve, openPage, atRest, press, expectScreen, webTests, openSheet, useBrowser } from "./fixture.mjs";

useBrowser();

describe("stage packs", () => {
  const packFile = join(webTests, "..", "stages", "good_two.stages");
  const solve = join(dirname(sim), "torikago-solve");
  const code = execFileSync(solve, ["--code", packFile], { encoding: "utf8" }).trim();
  const packRun = { args: ["--stages", packFile], records: fresh };

  // The pack's records are an entry of their own; the original records stay fresh.
  async function storedRecords(page) {
    return page.evaluate(() => {
      const out = {};
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        out[key] = localStorage.getItem(key);
      }
      return out;
    });
  }

  test("a pack in the address plays as in the simulation, with records of its own", async () => {
    const page = await openPage({ query: "#stages=" + code });
    await atRest(page);
    expectScreen("pack-menu", await pageScreen(page), { keys: "", ...packRun });
    await press(page, ["9", ...kSolve, "Space"]);
    await atRest(page);
    expectScreen("pack-solved", await pageScreen(page), { keys: "9" + kSolve + " ", ...packRun });
    const stored = await storedRecords(page);
    const packKeys = Object.keys(stored).filter((k) => k.startsWith("torikago/stages/"));
    assert.equal(packKeys.length, 1);
    assert.equal(stored[packKeys[0]], "16" + "0".repeat(18));
    assert.equal(stored[kRecordsKey], fresh);
    assert.equal(await page.evaluate(() => location.hash), "#stages=" + code);
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("an opened file plays, and its link is put into the address", async () => {
    const page = await openPage();
    await atRest(page);
    await openSheet(page);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open-stages")]);
    await Promise.all([page.waitForNavigation(), chooser.accept([packFile])]);
    await atRest(page);
    expectScreen("pack-opened", await pageScreen(page), { keys: "", ...packRun });
    assert.equal(await page.evaluate(() => location.hash), "#stages=" + code);
    // A reload plays the address's pack: the opened file was taken once.
    await page.reload();
    await atRest(page);
    expectScreen("pack-reloaded", await pageScreen(page), { keys: "", ...packRun });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("a damaged or later code is told, and the built-in stages play", async () => {
    for (const bad of ["AQEHBhDVkMQzVlDU", "AgEHBhDVkMQzVlrU", "%E0%A4%A"]) {
      const page = await openPage({ query: "#stages=" + bad });
      await atRest(page);
      expectScreen("pack-refused", await pageScreen(page), { keys: "", records: fresh });
      assert.match(await page.$eval("#note", (e) => e.textContent), /Not played: The link's stages/);
      assert.equal(await page.evaluate(() => location.hash), "");
      assert.deepEqual(page.errors, []);
      await page.done();
    }
  });

  test("the stage of the day and a ready pack play as in the simulation", async () => {
    const daily = await openPage({ query: "#daily=2026-12-21" });
    await atRest(daily);
    await press(daily, ["0"]);
    await atRest(daily);
    const dailyRun = { args: ["--daily", "--date", "2026-12-21"], records: fresh };
    expectScreen("daily-stage", await pageScreen(daily), { keys: "0", ...dailyRun });
    assert.match(await daily.$eval("#note", (e) => e.textContent),
                 /^Stage of the day 2026-12-21 \(UTC\)$/);
    await daily.done();

    const today = await openPage({ query: "#daily" });
    await atRest(today);
    assert.match(await today.$eval("#note", (e) => e.textContent),
                 /^Stage of the day \d{4}-\d\d-\d\d \(UTC\); the next one in \d+ h \d+ min$/);
    assert.match(await today.evaluate(() => location.hash), /^#daily=\d{4}-\d\d-\d\d$/);
    // The address's #daily names no control of the page: the keys go to the game.
    await press(today, ["0"]);
    await atRest(today);
    assert.deepEqual(await today.evaluate(() => window.torikago.typed()), [48]);
    await today.done();

    const ready = await openPage({ query: "#ready=hard" });
    await atRest(ready);
    await press(ready, ["3"]);
    await atRest(ready);
    const hard = join(webTests, "..", "..", "data", "stages", "hard.stages");
    expectScreen("ready-hard", await pageScreen(ready),
                 { keys: "3", args: ["--stages", hard], records: fresh });
    assert.deepEqual(ready.errors, []);
    await ready.done();
  });

  test("the browser's build generates the native program's pack byte for byte", async () => {
    for (const [seed, band, count] of [[5, "hard", 3], [12, "easy", 5]]) {
      const page = await openPage({ query: `#generate=${band}/${seed}/${count}` });
      await atRest(page);
      const dir = mkdtempSync(join(tmpdir(), "torikago-generated-"));
      const file = join(dir, "native.stages");
      execFileSync(join(dirname(sim), "torikago-generate"),
                   ["--seed", String(seed), "--band", band, "--count", String(count),
                    "--threads", "3", "--output", file]);
      const code = execFileSync(solve, ["--code", file], { encoding: "utf8" }).trim();
      rmSync(dir, { recursive: true, force: true });
      assert.equal(await page.evaluate(() => location.hash), "#stages=" + code);
      assert.deepEqual(page.errors, []);
      await page.done();
    }
  });
});
