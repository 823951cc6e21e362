// The sheet behind "Menu": the screen holds the game and the keys a play needs, and every
// other control waits in the sheet, opened and closed by keyboard, by the button and by a
// tap outside it.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPage, atRest, press, useBrowser } from "./fixture.mjs";

useBrowser();

describe("the sheet", () => {
  test("F2 or the Menu button opens it; Esc or a tap outside closes it; the game hears none of it", async () => {
    const page = await openPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true });
    await atRest(page);
    const state = () => page.evaluate(() => ({
      open: document.getElementById("sheet").open,
      expanded: document.getElementById("menu-button").getAttribute("aria-expanded"),
      focus: document.activeElement.id || document.activeElement.textContent,
      inside: document.getElementById("sheet").contains(document.activeElement),
    }));
    const typed = () => page.evaluate(() => window.torikago.typed());
    // Outside the sheet, only the keys the moment needs: in the menu the stage digits and
    // Q; in a stage B, R, M, and H with hints on (and, for a screen reader, "Read the
    // board", shown only while it has the focus).
    const shownKeys = (p) => p.$$eval("button", (all) => all.filter((b) => b.checkVisibility() &&
      b.getBoundingClientRect().width > 1).map((b) => b.textContent));
    assert.deepEqual(await shownKeys(page), ["Menu", ..."0123456789", "Q"]);
    const hinted = await openPage({ query: "?hints=on" });
    await hinted.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true });
    await atRest(hinted);
    await hinted.click("button[data-key='48']");
    await atRest(hinted);
    assert.deepEqual(await shownKeys(hinted), ["B", "R", "M", "H", "Menu"]);
    await hinted.click("#hint-key");
    await atRest(hinted);
    await hinted.click("button[data-key='109']");  // M: back to the menu, its keys again
    await atRest(hinted);
    assert.deepEqual(await shownKeys(hinted), ["Menu", ..."0123456789", "Q"]);
    assert.deepEqual(await hinted.evaluate(() => window.torikago.typed()), [0x30, 0x68, 0x6d]);
    await hinted.done();

    await page.focus("#screen");
    await press(page, ["F2"]);
    assert.deepEqual(await state(), { open: true, expanded: "true", focus: (await state()).focus, inside: true });
    // Keys in the sheet work its controls; Tab stays in it.
    await press(page, ["0", "ArrowLeft", "Tab", "Tab", "Tab"]);
    assert.equal((await state()).inside, true);
    await press(page, ["Escape"]);
    await page.waitForFunction(() => document.getElementById("menu-button").ariaExpanded === "false",
                               { timeout: 5000 });
    assert.deepEqual(await state(), { open: false, expanded: "false", focus: "screen", inside: false });
    assert.deepEqual(await typed(), []);

    // By keyboard to the button, and Enter.
    await page.focus("#menu-button");
    await press(page, ["Enter"]);
    assert.equal((await state()).open, true);
    // A tap outside the sheet closes it, and is no key for the game.
    await page.touchscreen.tap(5, 5);
    await page.waitForFunction(() => !document.getElementById("sheet").open, { timeout: 5000 });
    assert.deepEqual(await typed(), []);
    // Its Close button too.
    await page.click("#menu-button");
    await page.click("#sheet-close");
    assert.equal((await state()).open, false);
    // F2 again closes it.
    await press(page, ["F2", "F2"]);
    assert.equal((await state()).open, false);
    // And the game plays on.
    await press(page, ["0"]);
    await atRest(page);
    assert.deepEqual(await typed(), [0x30]);
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
