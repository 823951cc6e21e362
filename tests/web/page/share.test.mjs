// A solve shared without spoiling it, and the stage of the day's streak.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPage, atRest, press, useBrowser, solveWords } from "./fixture.mjs";

useBrowser();

describe("share", () => {
  test("the stage of the day's solve shared: date, moves, streak, link, not the way", async () => {
    const today = new Date().toISOString().slice(0, 10);
    const yesterday = new Date(Date.now() - 86400000).toISOString().slice(0, 10);
    const page = await openPage({
      query: "?lang=en&speed=8#daily",
      // Solved yesterday too; the Web Share API stands in, its text kept.
      beforeLoad: (day) => {
        localStorage.setItem("torikago/daily-solved", "2020-01-01 " + day);
        Object.defineProperty(navigator, "share",
                              { value: (data) => { window.sharedText = data.text; return Promise.resolve(); },
                                configurable: true });
        Object.defineProperty(navigator, "clipboard",
                              { value: { writeText: (t) => { window.copiedText = t; return Promise.resolve(); } } });
      },
      beforeLoadArgs: [yesterday],
    });
    await atRest(page);
    assert.equal(await page.$eval("#share", (b) => b.hidden), true, "Share before a solve");
    await press(page, ["0"]);
    await atRest(page);
    await page.evaluate(() => Module._torikago_read_board());
    const keys = solveWords(await page.$eval("#announce", (e) => e.textContent));
    await press(page, [...keys]);
    await atRest(page);
    await press(page, ["Enter"]);
    await atRest(page);
    assert.match(await page.$eval("#note", (e) => e.textContent),
                 new RegExp(`^Stage of the day ${today} solved; streak 2; the next one in \\d+ h \\d+ min$`));
    await page.click("#share");
    await page.waitForFunction(() => window.sharedText !== undefined, { timeout: 10000 });
    const text = await page.evaluate(() => window.sharedText);
    const n = keys.length;
    assert.deepEqual(text.split("\n"), [
      `torikago, the stage of the day ${today}`,
      `Solved in ${n} moves (target ${n})`,
      "🟩".repeat(n),
      "Streak: 2 days",
      `${new URL(page.url()).origin}/#daily=${today}`,
    ]);
    assert.ok(!text.includes(keys.slice(0, 6)), "the text gives the way away");
    assert.equal((await page.evaluate(() => localStorage.getItem("torikago/daily-solved"))).split(" ").at(-1),
                 today);
    // Without the Web Share API the clipboard has it.
    await page.evaluate(() => Object.defineProperty(navigator, "share", { value: undefined }));
    await page.click("#share");
    await page.waitForFunction(() => window.copiedText !== undefined, { timeout: 10000 });
    assert.equal(await page.evaluate(() => window.copiedText), text);
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
