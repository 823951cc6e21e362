// The keyboard, touch, the phone's tilt, the buttons and gamepads.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pageScreen, pngToRgb, screenDifference, simScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { sim, pictures, fresh, failures, kSolve, openPage, atRest, press, expectScreen, openSheet, useBrowser } from "./fixture.mjs";

useBrowser();

describe("input", () => {
  test("the keyboard types the desktop's bytes, and the page keeps the browser's use of them", async () => {
    const page = await openPage();
    await atRest(page);
    // Records, after our own handler, whether the page kept the browser from acting.
    await page.evaluate(() => {
      window.kept = [];
      window.addEventListener("keydown", (e) => window.kept.push(e.defaultPrevented));
    });
    const table = [
      ["ArrowLeft", 0x08], ["ArrowUp", 0x0b], ["ArrowRight", 0x0c], ["ArrowDown", 0x0a],
      ["Numpad4", 0x34], ["Numpad8", 0x38], ["Numpad6", 0x36], ["Numpad2", 0x32],
      ["Digit4", 0x34], ["Digit2", 0x32], ["Backspace", 0x08], ["Space", 0x20],
      ["KeyB", 0x62], ["KeyR", 0x72], ["KeyM", 0x6d], ["Enter", 0x0d], ["Escape", 0x1b],
    ];
    for (const [key] of table) await page.keyboard.press(key);
    await page.keyboard.down("Shift");
    await page.keyboard.press("KeyB");
    await page.keyboard.up("Shift");
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyB");
    await page.keyboard.up("Control");
    await page.keyboard.press("F1");
    await page.keyboard.press("F9"); // types nothing: the browser keeps it
    assert.deepEqual(await page.evaluate(() => window.torikago.typed()),
                     [...table.map(([, byte]) => byte), 0x42, 0x02, 0x1b, 0x53]);
    const kept = await page.evaluate(() => window.kept);
    // Every key with a byte is kept from scrolling or going back (Shift itself is not).
    assert.deepEqual(kept.slice(0, table.length), table.map(() => true));
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("Tab leaves the screen, and Enter on a focused button presses it", async () => {
    const page = await openPage();
    await atRest(page);
    // In a stage, whose first key beside the screen is B.
    await press(page, ["0"]);
    await atRest(page);
    await page.focus("#screen");
    await page.keyboard.press("Tab");
    const focused = await page.evaluate(() => document.activeElement.textContent);
    assert.equal(focused, "B");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Space");
    assert.deepEqual(await page.evaluate(() => window.torikago.typed()), [0x30, 0x62, 0x62]);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("the live region says what the game wrote and what the board shows in pictures", async () => {
    const page = await openPage({ query: "?lang=en&hints=on" });
    await atRest(page);
    const said = () => page.evaluate(() => document.getElementById("announce").textContent);
    assert.match(await said(), /stages 0 to 9/);
    await press(page, ["0"]);
    await atRest(page);
    const start = /Move 1\n(?:.*\n)*Birds caught: 0, left: (\d+)$/.exec(await said());
    assert.ok(start, await said());
    await press(page, ["ArrowLeft"]);
    await atRest(page);
    // Each piece that moved, where it came to rest; then the birds.
    assert.match(await said(), new RegExp(`^Move 2\n(?:(?:person|bird): row \\d+, column \\d+\n)+` +
                                          `Birds caught: 0, left: ${start[1]}$`));
    await press(page, ["h"]);
    await atRest(page);
    assert.match(await said(), /^Hint [←↑→↓]$/);
    // From the start again, to the move before the solve, then the solve.
    await press(page, ["r", ...kSolve.slice(1, -1)]);
    await atRest(page);
    assert.match(await said(), new RegExp(`Birds caught: [1-9]\\d*, left: [1-9]$`));
    await press(page, [kSolve.at(-1)]);
    await atRest(page);
    assert.match(await said(), /You did it/);
    assert.match(await said(), /^Caught [1-9]$/m);
    await page.done();

    const japanese = await openPage();
    await atRest(japanese);
    await press(japanese, ["0"]);
    await atRest(japanese);
    assert.match(await japanese.evaluate(() => document.getElementById("announce").textContent),
                 /捕まえた鳥 0羽、残り \d+羽$/);
    await japanese.done();
  });

  test("swipes tilt in their direction, a tap is a key, the buttons type theirs", async () => {
    const page = await openPage();
    await atRest(page);
    await page.click("button[data-key='48']"); // the stage button 0
    await atRest(page);
    const swipe = async (dx, dy) => {
      await page.touchscreen.touchStart(400, 200);
      await page.touchscreen.touchMove(400 + dx / 2, 200 + dy / 2);
      await page.touchscreen.touchMove(400 + dx, 200 + dy);
      await page.touchscreen.touchEnd();
    };
    await swipe(-120, 5);
    await swipe(10, -90);
    // The mouse strokes as a finger does.
    await page.mouse.move(300, 300);
    await page.mouse.down();
    await page.mouse.move(420, 310, { steps: 4 });
    await page.mouse.up();
    await swipe(0, 100);
    await page.touchscreen.tap(400, 200);
    await page.click("button[data-key='98']"); // B: one move back
    await atRest(page);
    assert.deepEqual(await page.evaluate(() => window.torikago.typed()),
                     [0x30, 0x08, 0x0b, 0x0c, 0x0a, 0x0d, 0x62]);
    expectScreen("swipes", await pageScreen(page),
                 { keys: "0<left><up><right><down><enter>b", records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("with its option on, leaning the phone tilts once per lean from the way it is held", async () => {
    const page = await openPage();
    await atRest(page);
    await press(page, ["0"]);
    await atRest(page);
    const typed = () => page.evaluate(() => window.torikago.typed());
    const lean = async (...readings) => {
      for (const [beta, gamma] of readings) {
        await page.evaluate((b, g) => window.dispatchEvent(
          new DeviceOrientationEvent("deviceorientation", { alpha: 0, beta: b, gamma: g })), beta, gamma);
      }
    };
    const before = (await typed()).length;
    await lean([30, 0], [30, 35], [30, 0]);
    assert.equal((await typed()).length, before, "a lean tilted with the option off");
    await openSheet(page);
    await page.click("#tilt");
    // Once the browser has answered the permission request.
    await page.waitForFunction(() => localStorage.getItem("torikago/tilt") === "on",
                               { timeout: 5000 });
    // Held at 30 degrees when it came on: that is level. Right, held there (no second
    // tilt), back near level, left, level, towards the player (down), level, away (up).
    await lean([30, 0], [32, 25], [30, 40], [31, 3], [30, -25], [30, 2], [55, 0], [30, 0],
               [5, 0], [20, 0], [6, 0]);
    assert.deepEqual((await typed()).slice(before), [0x0c, 0x08, 0x0a, 0x0b]);
    await atRest(page);
    expectScreen("tilted_by_leaning", await pageScreen(page), { keys: "06428", records: fresh });
    // Kept in the page's storage: on after a reload, calibrated by its first reading.
    await page.reload();
    await atRest(page);
    assert.equal(await page.evaluate(() => document.getElementById("tilt").checked), true);
    await press(page, ["0"]);
    await atRest(page);
    const again = (await typed()).length;
    await lean([0, 0], [0, -30]);
    assert.deepEqual((await typed()).slice(again), [0x08]);
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("a pinch makes no move", async () => {
    const page = await openPage();
    await atRest(page);
    const session = await page.createCDPSession();
    const touch = (type, points) => session.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
    });
    await touch("touchStart", [[400, 200]]);
    await touch("touchStart", [[400, 200], [420, 220]]);
    await touch("touchMove", [[300, 150], [520, 320]]);
    await touch("touchEnd", [[300, 150]]);
    await touch("touchEnd", []);
    await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.deepEqual(await page.evaluate(() => window.torikago.typed()), []);
    await page.done();
  });

  test("Q's button asks first, and the ended page offers to play again", async () => {
    const page = await openPage();
    await atRest(page);
    await page.click("button[data-key='113']");
    assert.equal(await page.$eval("button[data-key='113']", (b) => b.textContent), "Q?");
    assert.deepEqual(await page.evaluate(() => window.torikago.typed()), []);
    await page.click("button[data-key='113']");
    await page.waitForFunction(() => window.torikago.ended() !== null, { timeout: 30000 });
    await page.waitForSelector("#ended:not([hidden])", { timeout: 5000 });
    assert.match(await page.$eval("#ended", (e) => e.textContent), /The game has ended/);
    await Promise.all([page.waitForNavigation(), page.click("#play-again")]);
    await atRest(page);
    expectScreen("played-again", await pageScreen(page), { keys: "", records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("the focused screen shows the game's pixels, the focus ring around them", async () => {
    const page = await openPage();
    await atRest(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
    const box = await (await page.$("#screen")).boundingBox();
    const dir = mkdtempSync(join(tmpdir(), "torikago-focus-"));
    const shot = join(dir, "shot.png");
    await page.screenshot({ path: shot, clip: box });
    const shown = pngToRgb(shot);
    rmSync(dir, { recursive: true, force: true });
    assert.equal(screenDifference("focused", shown, simScreen({ sim, pictures, keys: "", records: fresh }),
                                  failures), null);
    await page.done();
  });
});

describe("gamepad", () => {
  test("buttons and the stick type the desktop's bytes, once per press", async () => {
    // A pad of the standard layout that the test moves through its states.
    const page = await openPage({
      beforeLoad: () => {
        const pad = { index: 0, connected: true, mapping: "standard", axes: [0, 0, 0, 0],
                      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
        window.testPad = pad;
        navigator.getGamepads = () => [pad];
      },
    });
    await atRest(page);
    await page.evaluate(() => window.dispatchEvent(new Event("gamepadconnected")));
    const frames = () => page.evaluate(() => new Promise((done) => {
      requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(done)));
    }));
    const set = async (change) => {
      await page.evaluate(change);
      await frames();
    };
    await set(() => { window.testPad.buttons[0].pressed = true; });  // A, held a while
    await frames();
    await set(() => { window.testPad.buttons[0].pressed = false; });
    await set(() => { window.testPad.buttons[14].pressed = true; }); // D-pad left
    await set(() => { window.testPad.buttons[14].pressed = false; });
    await set(() => { window.testPad.buttons[1].pressed = true; });  // B
    await set(() => { window.testPad.buttons[1].pressed = false; });
    await set(() => { window.testPad.axes[1] = 0.9; });              // stick down, held
    await set(() => { window.testPad.axes[1] = 0.5; });              // still out
    await set(() => { window.testPad.axes[1] = 0; });
    await set(() => { window.testPad.axes[0] = -0.8; });             // stick left
    assert.deepEqual(await page.evaluate(() => window.torikago.typed()),
                     [0x0d, 0x08, 0x62, 0x0a, 0x08]);
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
