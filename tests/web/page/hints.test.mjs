// Hints, from the helpers beside the page or from the page itself.
import assert from "node:assert/strict";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

useBrowser();

describe("hints", () => {
  test("hints on the page answer as in the simulation", async () => {
    const page = await openPage({ query: "?hints=on" });
    await atRest(page);
    await press(page, ["0", "ArrowLeft", "h"]);
    await atRest(page);
    expectScreen("hint", await pageScreen(page),
                 { keys: "0<left>h", records: fresh, args: ["--hints"] });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("the slowest stage's hints come from helpers beside the page, which go when it is left", async () => {
    const page = await openPage({ query: "?hints=on" });
    await atRest(page);
    const memory = () => page.evaluate(() => Module.HEAPU8.length);
    const helpers = () => page.evaluate(() => Module.hints.helpers());
    const startMemory = await memory();
    await press(page, ["7"]);
    await atRest(page);
    assert.equal(await helpers(), 3);  // one builds the table, two search meanwhile
    // A move off the fewest-move solve, answered by a search: begun as the move began, so
    // that the dead-end check after its slide found its answer ready.
    await press(page, ["ArrowUp", "h"]);
    await atRest(page);
    expectScreen("hint-searched", await pageScreen(page),
                 { keys: "7<up>h", records: fresh, args: ["--hints"] });
    assert.ok(await page.evaluate(() => Module.hints.expectedAnswers()) >= 1);
    await page.waitForFunction(() => Module.hints.built(), { timeout: 120000, polling: 50 });
    await atRest(page);
    assert.equal(await helpers(), 1);  // the builder and the searcher are let go
    // The one left holds the table (54 MB) in its memory of 128 MB, not the builder's
    // several hundred.
    assert.ok(await page.evaluate(() => Module.hints.builtMemory()) <= 128 * 2 ** 20);
    await press(page, ["ArrowRight", "h"]);
    await atRest(page);
    expectScreen("hint-tabled", await pageScreen(page),
                 { keys: "7<up>h<right>h", records: fresh, args: ["--hints"] });
    await press(page, ["m"]);
    await atRest(page);
    assert.equal(await helpers(), 0);
    // The page's own program never held a search's tables.
    assert.equal(await memory(), startMemory);
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("after a first move the opener has looked at, the slowest stage's hint asks no helper", async () => {
    const page = await openPage({ query: "?hints=on" });
    await atRest(page);
    await press(page, ["7"]);
    await atRest(page);
    // Up is off the fewest-move solve, which begins left: a search's answer, made ahead.
    await page.waitForFunction(() => Module.hints.firstSeen(2), { timeout: 60000, polling: 20 });
    const posted = await page.evaluate(() => Module.hints.posted());
    await press(page, ["ArrowUp", "h"]);
    await atRest(page);
    expectScreen("hint-first-move", await pageScreen(page),
                 { keys: "7<up>h", records: fresh, args: ["--hints"] });
    assert.equal(await page.evaluate(() => Module.hints.posted()), posted);
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("without its helpers the page searches the hints itself, and says so", async () => {
    const page = await openPage({ query: "?hints=on", helpers: "missing" });
    await atRest(page);
    await press(page, ["0", "ArrowLeft", "h"]);
    await atRest(page);
    expectScreen("hint-own", await pageScreen(page),
                 { keys: "0<left>h", records: fresh, args: ["--hints"] });
    assert.match(await page.$eval("#note", (e) => e.textContent), /helpers could not be loaded/);
    assert.equal(await page.evaluate(() => Module.hints.helpers()), 0);
    await page.done();
  });
});
