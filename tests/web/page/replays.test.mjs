// Replays: kept, linked, watched, and refused when damaged.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pageScreen, screenDifference, simScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { sim, pictures, fresh, failures, kPictureFile, kRecordsFile, kRecordsKey, kSlowSolve, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

useBrowser();

// The replay torikago-sim records for keys typed on fresh records, and a replay's code.
function simReplay(keys) {
  const dir = mkdtempSync(join(tmpdir(), "torikago-replay-"));
  try {
    execFileSync("cp", [pictures, join(dir, kPictureFile)]);
    writeFileSync(join(dir, kRecordsFile), fresh, "latin1");
    const file = join(dir, "play.replay");
    spawnSync(sim, ["--dir", dir, "--keys", keys, "--record", file]);
    const text = readFileSync(file, "latin1");
    const code = execFileSync(sim, ["--code", file]).toString().trim();
    return { text, code };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
// The keys' times and the menu's wait for the digit are the moments keys came in.
const withoutTimes = (replay) =>
  replay.replace(/ \d+(\.\d{3})?\//g, " ").replace(/^wait: .*\n/m, "");

// Until the canvas shows the simulation's screen for keys: a replay's own pauses between
// keys would pass for rest.
async function screenComes(page, name, simRun) {
  const want = simScreen({ sim, pictures, ...simRun });
  const deadline = Date.now() + 30000;
  let difference;
  do {
    difference = screenDifference(name, await pageScreen(page), want, failures);
    if (difference === null) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  } while (Date.now() < deadline);
  assert.equal(difference, null);
}

describe("replays", () => {
  test("a finished play is kept as the simulation records it, and its link watches it", async () => {
    const page = await openPage();
    await atRest(page);
    await press(page, [...kSlowSolve, "Space"]);
    await atRest(page);
    // The solve set a record: kept as one once its keys, played again, proved it.
    const kept = await page.evaluate(() =>
      localStorage.getItem("torikago/replays/stage0-record-0.replay"));
    const sims = simReplay(kSlowSolve + " ");
    assert.equal(withoutTimes(kept), withoutTimes(sims.text));
    const link = await page.evaluate(() => window.torikago.replayLink());
    assert.match(link, /#replay=[A-Za-z0-9_-]+$/);
    const listed = await page.$$eval("#replays option", (options) => options.map((o) => o.text));
    assert.deepEqual(listed, ["-", "stage 0, record: solved in 18"]);
    // A play left with M is the stage's last play, beside the record.
    await press(page, ["0", "ArrowLeft", "m"]);
    await atRest(page);
    const after = await page.$$eval("#replays option", (options) => options.map((o) => o.text));
    assert.deepEqual(after, ["-", "stage 0, last play: left after 1", "stage 0, record: solved in 18"]);
    await page.done();

    const watch = await openPage({ query: link.slice(link.indexOf("#")) });
    await screenComes(watch, "replay-end", { keys: kSlowSolve + " ", records: fresh });
    assert.equal(await watch.evaluate((key) => localStorage.getItem(key), kRecordsKey), fresh,
                 "a watched replay records nothing");
    assert.deepEqual(watch.errors, []);
    await watch.done();
  });

  test("the desktop's replay code plays on the page: paused, stepped, to its end", async () => {
    // Its first move comes 3 s into the stage: time enough to pause before it.
    const { code } = simReplay("0<wait 3000>" + kSlowSolve.slice(1) + " ");
    const page = await openPage({ query: "#replay=" + code });
    await atRest(page);
    await press(page, ["Space"]);
    await screenComes(page, "replay-paused", { keys: "0", records: fresh });
    await press(page, ["."]);
    await screenComes(page, "replay-stepped", { keys: kSlowSolve.slice(0, 2), records: fresh });
    await press(page, ["4", "b", "Space"]);
    await screenComes(page, "replay-on", { keys: kSlowSolve + " ", records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("a replay's end, or Esc, offers Watch again and Play this stage, and the address loses it", async () => {
    // Its first move comes 3 s into the stage: time enough to stop it before.
    const { code } = simReplay("0<wait 3000>" + kSlowSolve.slice(1) + " ");
    const page = await openPage({ query: "#replay=" + code });
    const over = async () => {
      await page.waitForFunction(() => !document.getElementById("replay-end").hidden,
                                 { timeout: 60000, polling: 50 });
      return page.evaluate(() => ({ hash: location.hash, note: document.getElementById("note").textContent,
                                    focus: document.activeElement.id }));
    };
    const kOver = { hash: "", note: "The replay is over.", focus: "watch-again" };
    // Until a new document is at rest after `action` (its address is changed in place, then
    // the page loads again).
    const startsAgain = async (action) => {
      await page.evaluate(() => (window.leftBehind = true));
      await action();
      await page.waitForFunction(() => !window.leftBehind && window.torikago && window.torikago.atRest(),
                                 { timeout: 30000, polling: 20 });
    };
    // Esc stops it, as its end would.
    await atRest(page);
    assert.equal(await page.evaluate(() => location.hash), "#replay=" + code);
    await press(page, ["Escape"]);
    assert.deepEqual(await over(), kOver);
    await screenComes(page, "replay-stopped", { keys: "0", records: fresh });
    // The game's keys do nothing more to it.
    await page.focus("#screen");
    await press(page, ["Space", "ArrowLeft"]);
    await screenComes(page, "replay-stopped-keys", { keys: "0", records: fresh });
    // Watch again: the same link, from its start, to its end (the menu after the solve).
    await page.focus("#watch-again");
    await startsAgain(() => press(page, ["Enter"]));
    assert.deepEqual(await over(), kOver);
    await screenComes(page, "replay-over", { keys: kSlowSolve + " ", records: fresh });
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), kRecordsKey), fresh,
                 "a watched replay records nothing");
    // Play this stage: the replay's stage starts, the player's own to play.
    await startsAgain(() => page.click("#play-stage"));
    assert.equal(await page.evaluate(() => location.hash), "");
    expectScreen("replay-stage-played", await pageScreen(page), { keys: "0", records: fresh });
    await press(page, ["ArrowLeft"]);
    await atRest(page);
    expectScreen("replay-stage-moved", await pageScreen(page), { keys: "0<left>", records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("a damaged replay code is told, and the game plays", async () => {
    const { code } = simReplay(kSlowSolve + " ");
    const page = await openPage({ query: "#replay=" + code.slice(0, -3) + "AAA" });
    await atRest(page);
    expectScreen("replay-damaged", await pageScreen(page), { keys: "", records: fresh });
    assert.match(await page.evaluate(() => document.getElementById("note").textContent),
                 /^Not played: the link's replay: the replay code is damaged/);
    await page.done();
  });
});
