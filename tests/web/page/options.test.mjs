// The game's options, in the page's address and its controls.
import assert from "node:assert/strict";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, url, openPage, atRest, press, expectScreen, openSheet, useBrowser } from "./fixture.mjs";

useBrowser();

describe("options", () => {
  test("off by default; the page's controls set them in the address, as the flags do", async () => {
    const page = await openPage();
    await atRest(page);
    const controls = () => page.$$eval("#options [data-option]",
                                       (all) => all.map((c) => (c.type === "checkbox" ? c.checked : c.value)));
    assert.deepEqual(await controls(), [false, false, false, "1"]);
    await openSheet(page);
    await Promise.all([page.waitForNavigation(), page.click("input[data-option='lang']")]);
    await atRest(page);
    await openSheet(page);
    await Promise.all([page.waitForNavigation(), page.click("input[data-option='target']")]);
    await atRest(page);
    assert.equal(new URL(page.url()).search, "?lang=en&target=on");
    assert.deepEqual(await controls(), [false, true, true, "1"]);
    await press(page, ["0"]);
    await atRest(page);
    expectScreen("english-target", await pageScreen(page),
                 { keys: "0", records: fresh, args: ["--lang", "en", "--target"] });
    assert.deepEqual(page.errors, []);
    await page.done();
  });


  test("arrow keys step the Speed menu without restarting; Enter chooses", async () => {
    const page = await openPage();
    await atRest(page);
    await openSheet(page);
    await page.focus("select[data-option='speed']");
    await press(page, ["ArrowDown", "ArrowDown"]);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
    assert.equal(new URL(page.url()).search, "");
    assert.equal(await page.$eval("select[data-option='speed']", (e) => e.value), "4");
    await Promise.all([page.waitForNavigation(), press(page, ["Enter"])]);
    await atRest(page);
    assert.equal(new URL(page.url()).search, "?speed=4");
    await page.done();
  });

  // The program parses the address; the controls show what the game uses, whatever the
  // spelling, a repeat or a bad value.
  test("the controls show what the game uses for every spelling of the address", async () => {
    const table = [
      ["?target", [false, false, true, "1"]],
      ["?target=1&hints=yes", [true, false, true, "1"]],
      ["?hints=on&hints=off", [false, false, false, "1"]],
      ["?speed=2&speed=4", [false, false, false, "4"]],
      ["?speed=3", [false, false, false, "1"]],
      ["?lang=en&target=maybe", [false, true, false, "1"]],
    ];
    for (const [query, shown] of table) {
      const page = await openPage({ query });
      await atRest(page);
      const controls = await page.$$eval("#options [data-option]",
                                         (all) => all.map((c) => (c.type === "checkbox" ? c.checked : c.value)));
      assert.deepEqual(controls, shown, query);
      await page.done();
    }
  });

  test("a setting the game refuses is named and left out", async () => {
    const page = await openPage({ query: "?speed=3&lang=en" });
    await atRest(page);
    assert.equal(await page.$eval("#note", (e) => e.textContent),
                 "Setting left out: speed=3 in the address; speed takes 1, 2, 4 or 8.");
    expectScreen("english-menu", await pageScreen(page),
                 { keys: "", records: fresh, args: ["--lang", "en"] });
    await page.done();
  });
});
