// The page in headless Chromium, driven by real input events, against torikago-sim:
// every screen checked here equals the simulation's, pixel for pixel.
//   TORIKAGO_SITE (the site folder), TORIKAGO_SIM (torikago-sim), TORIKAGO_PICTURES (the
//   picture file), TORIKAGO_FRESH (the fresh records file), TORIKAGO_FAILURES (where a
//   differing screen is kept)
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import { startBrowser } from "./browser.mjs";
import { pageScreen, pngToRgb, screenDifference, simScreen } from "./screens.mjs";
import { serve } from "./static_server.mjs";
import { testModuleFile } from "./test_modules.mjs";

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
const site = env("TORIKAGO_SITE");
const sim = env("TORIKAGO_SIM");
const pictures = env("TORIKAGO_PICTURES");
const fresh = readFileSync(env("TORIKAGO_FRESH"), "latin1");
const failures = env("TORIKAGO_FAILURES");
const kPictureFile = env("TORIKAGO_PICTURE_FILE");
const kRecordsFile = env("TORIKAGO_RECORDS_FILE");
const kRecordsKey = "torikago/" + kRecordsFile;
// Stage 0, then torikago-solve's fewest moves.
const kSolve = "0" + /keys (\d+)$/.exec(execFileSync(join(dirname(sim), "torikago-solve"), ["0"],
                                                      { encoding: "latin1" }).trim())[1];
// Stage 0 solved in 18 moves, over its target: no fanfare to wait for.
const kSlowSolve = "0648486262428486868";

let server, chromium, url;
before(async () => {
  server = await serve(site);
  url = `http://127.0.0.1:${server.address().port}/`;
  chromium = await startBrowser();
});
after(async () => {
  await chromium?.close();
  server?.close();
});

// A page of its own (its own storage), with the page's errors made failures. `wasm` may
// hold back or refuse the program's request ("delay" or "refuse"); `helpers: "missing"`
// asks for the hints' helpers under a name the server does not have (a worker's own
// requests pass by the page's interception); `beforeLoad` runs with
// `beforeLoadArgs` in the page before its own scripts; `media` emulates the
// system's preferences (puppeteer's media features).
async function openPage({ beforeLoad, beforeLoadArgs = [], query = "", wasm, helpers, media } = {}) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 600 });
  if (media) await page.emulateMediaFeatures(media);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad, ...beforeLoadArgs);
  if (helpers === "missing") {
    await page.evaluateOnNewDocument(() => {
      const PageWorker = window.Worker;
      window.Worker = class extends PageWorker {
        constructor(script, options) {
          super(script === "hints_worker.js" ? "no_such_worker.js" : script, options);
        }
      };
    });
  }
  if (wasm) {
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (!request.url().endsWith(".wasm")) return request.continue();
      if (wasm === "refuse") return request.abort();
      if (wasm === "missing") return request.respond({ status: 404, body: "not found" });
      setTimeout(() => request.continue(), 1500);
    });
  }
  await page.goto(url + query);
  page.errors = errors;
  page.done = () => context.close();
  return page;
}

// Until the program waits for a key with none typed ahead and the latest frame shown.
async function atRest(page) {
  await page.waitForFunction(() => window.torikago && window.torikago.atRest(), {
    timeout: 30000,
    polling: 10,
  });
}

async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

function expectScreen(name, actual, simRun) {
  const difference = screenDifference(name, actual, simScreen({ sim, pictures, ...simRun }),
                                      failures);
  assert.equal(difference, null);
}

describe("a whole game on the page", () => {
  test("menu, moves, a solve, its record after a reload, the end", async () => {
    const page = await openPage();
    await atRest(page);
    expectScreen("menu", await pageScreen(page), { keys: "", records: fresh });

    await press(page, ["0", "ArrowLeft", "ArrowUp", "ArrowRight"]);
    await atRest(page);
    const moves = "0<left><up><right>";
    expectScreen("stage0-moves", await pageScreen(page), { keys: moves, records: fresh });

    await press(page, ["m", ...kSolve]);
    await atRest(page);
    const solved = moves + "m" + kSolve;
    expectScreen("stage0-solved", await pageScreen(page), { keys: solved, records: fresh });

    await press(page, ["Space"]);
    await atRest(page);
    expectScreen("menu-record", await pageScreen(page), { keys: solved + " ", records: fresh });
    // The solve in 16 moves is kept as on the desktop: the records file's twenty digits.
    const records = await page.evaluate((key) => localStorage.getItem(key), kRecordsKey);
    assert.equal(records, "16" + fresh.slice(2));

    await page.reload();
    await atRest(page);
    expectScreen("menu-after-reload", await pageScreen(page), { keys: "", records });

    await press(page, ["q"]);
    await page.waitForFunction(() => window.torikago.ended() !== null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.torikago.ended()), 0);
    expectScreen("end", await pageScreen(page), { keys: "q", records });
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});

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
    await page.focus("#screen");
    await page.keyboard.press("Tab");
    const focused = await page.evaluate(() => document.activeElement.textContent);
    assert.equal(focused, "B");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Space");
    assert.deepEqual(await page.evaluate(() => window.torikago.typed()), [0x62, 0x62]);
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
    assert.equal(await said(), `Move 2\nBirds caught: 0, left: ${start[1]}`);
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

describe("sound", () => {
  test("starts with the first key, plays the stage's music, and is silent while hidden", async () => {
    const page = await openPage();
    await atRest(page);
    const sound = () => page.evaluate(() => window.torikago.audio());
    assert.notEqual((await sound()).state, "running"); // no gesture yet: no sound allowed
    await press(page, ["0"]); // the first key unlocks the sound and starts stage 0
    await atRest(page);
    // The music begins a second after the board: waited for, up to 10 s.
    const soundComes = (what, more) => page.waitForFunction(
      (least) => window.torikago.audio().state === "running" &&
                 window.torikago.audio().queued > least,
      { timeout: 10000, polling: 50 }, more).catch(async (e) => {
      throw new Error(`${what}: ${e.message}: ${JSON.stringify(await sound())}`);
    });
    await soundComes("the stage's music", 20);

    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await page.waitForFunction(() => window.torikago.audio().state === "suspended",
                               { timeout: 10000, polling: 50 });
    const hidden = await sound();
    // Nothing is rendered while hidden: a second of it changes no count.
    await new Promise((done) => setTimeout(done, 1000));
    assert.equal((await sound()).queued, hidden.queued);
    await setHidden(false);
    await soundComes("the music back after the page showed again", hidden.queued + 20);

    // Back at the menu nothing sounds: the output sleeps, and wakes for the next stage.
    await press(page, ["m"]);
    await page.waitForFunction(() => window.torikago.audio().state === "suspended",
                               { timeout: 10000, polling: 50 }).catch(async (e) => {
      throw new Error(`${e.message}: ${JSON.stringify(await sound())}, typed ` +
                      `${JSON.stringify(await page.evaluate(() => window.torikago.typed()))}`);
    });
    const asleep = (await sound()).queued;
    await press(page, ["0"]);
    await page.waitForFunction((n) => window.torikago.audio().state === "running" &&
                                      window.torikago.audio().queued > n + 20,
                               { timeout: 10000, polling: 50 }, asleep);
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("a note sounding when the page falls behind sounds on after it", async () => {
    const page = await openPage();
    await atRest(page);
    await press(page, ["0"]);
    const sound = () => page.evaluate(() => window.torikago.audio());
    // Until the tune has begun (a second after the stage).
    await page.waitForFunction(() => {
      const lines = window.torikago.audio().timelines;
      return lines.length > 0 && lines[lines.length - 1].firstLoudMs !== null;
    }, { timeout: 10000, polling: 20 });
    // Stalls of the page's main thread at moments unrelated to the tune: most land in a
    // note (the tune's rests and gaps are short), and each starts the timeline afresh.
    const silentMs = [];
    for (let k = 0; k < 8; k++) {
      const before = (await sound()).timelines.length;
      await page.evaluate(() => {
        const end = performance.now() + 60;
        while (performance.now() < end);
      });
      await page.waitForFunction((n) => {
        const lines = window.torikago.audio().timelines;
        return lines.length > n && lines[lines.length - 1].queuedMs >= 80;
      }, { timeout: 10000, polling: 20 }, before);
      const lines = (await sound()).timelines;
      silentMs.push(lines[lines.length - 1].firstLoudMs ?? 80);
      await new Promise((done) => setTimeout(done, 90 + 37 * k));
    }
    // A note cut by the restart would leave the new timeline silent until the next note.
    const atOnce = silentMs.filter((ms) => ms < 2).length;
    assert.ok(atOnce >= 5, `silent after a restart for ${silentMs.map(Math.round)} ms`);
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});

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

describe("start-up", () => {
  test("keys pressed while the page loads are kept, and it says it is loading", async () => {
    const page = await openPage({ wasm: "delay" });
    assert.match(await page.$eval("#message", (e) => e.textContent), /^Loading torikago/);
    await press(page, ["0", "ArrowLeft"]);
    await atRest(page);
    assert.equal(await page.$eval("#message", (e) => e.textContent), "");
    expectScreen("typed-while-loading", await pageScreen(page), { keys: "0<left>", records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("a program that cannot be loaded is told in plain words", async () => {
    for (const wasm of ["missing", "refuse"]) {
      const page = await openPage({ wasm });
      await page.waitForFunction(
        () => /could not be loaded/.test(document.getElementById("message").textContent),
        { timeout: 30000 }).catch(async (e) => {
        throw new Error(`${wasm}: ${e.message}; the page says: ` +
                        `${await page.$eval("#message", (m) => m.textContent)}`);
      });
      await page.done();
    }
  });
});

describe("accessibility", () => {
  // axe-core's checks on the page and the editor, as a player arrives and after a key.
  const kAxe = testModuleFile("axe-core/axe.min.js");
  async function findings(page) {
    await page.addScriptTag({ path: kAxe });
    const found = await page.evaluate(async () => (await window.axe.run(document)).violations);
    return found.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  }
  // None at all: zoom allowed (meta-viewport), one main landmark holding everything, a
  // heading, every control named.
  test("the page and the editor have no finding at all", async () => {
    for (const [path, key] of [["", "0"], ["?lang=en", null], ["editor.html", null]]) {
      const page = await openPage({ query: path });
      if (!path.startsWith("editor")) await atRest(page);
      if (key) {
        await press(page, [key]);
        await atRest(page);
      }
      assert.deepEqual(await findings(page), [], `on ${url}${path}`);
      await page.done();
    }
  });

  test("the help speaks the game's language; less motion is offered the fast slides", async () => {
    const shown = (page) => page.evaluate(() => ({
      help: [...document.querySelectorAll("#help [data-lang]")].filter((e) => !e.hidden)
        .map((e) => e.dataset.lang),
      motion: !document.getElementById("motion").hidden,
      speed: document.querySelector('#options [data-option="speed"]').value,
    }));
    const less = [{ name: "prefers-reduced-motion", value: "reduce" }];
    for (const [query, media, want] of [
      ["", undefined, { help: ["ja", "ja"], motion: false, speed: "1" }],
      ["?lang=en", undefined, { help: ["en", "en"], motion: false, speed: "1" }],
      ["", less, { help: ["ja", "ja"], motion: true, speed: "1" }],
      ["?speed=4", less, { help: ["ja", "ja"], motion: false, speed: "4" }],
    ]) {
      const page = await openPage({ query, media });
      await atRest(page);
      assert.deepEqual(await shown(page), want, `${query} ${JSON.stringify(media)}`);
      if (want.motion) {
        await Promise.all([page.waitForNavigation(), page.click("#faster")]);
        await atRest(page);
        assert.deepEqual(await shown(page), { help: ["ja", "ja"], motion: false, speed: "8" });
        assert.match(page.url(), /[?&]speed=8/);
      }
      await page.done();
    }
  });
});

describe("layout", () => {
  // Every row of the page is shown and the picture lies whole on the screen, clear of the
  // buttons, from a landscape phone to a desktop window.
  test("the picture and every row fit, on phones held sideways too", async () => {
    for (const [width, height] of [[844, 390], [640, 360], [700, 480], [800, 600], [390, 844]]) {
      const page = await openPage();
      await page.setViewport({ width, height });
      await atRest(page);
      await page.evaluate(() => new Promise(requestAnimationFrame));
      const rects = await page.evaluate(() => {
        const box = (e) => { const r = e.getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom }; };
        return { screen: box(document.getElementById("screen")),
                 rows: ["controls", "options", "help"].map((id) => box(document.getElementById(id))),
                 w: innerWidth, h: innerHeight, scrolls: document.documentElement.scrollHeight > innerHeight };
      });
      const where = `${width} x ${height}: ${JSON.stringify(rects)}`;
      const inside = (b) => b.l >= 0 && b.t >= 0 && b.r <= rects.w + 0.5 && b.b <= rects.h + 0.5;
      assert.ok(inside(rects.screen), "the picture is cut: " + where);
      assert.ok(rects.screen.r - rects.screen.l >= 320, "the picture is tiny: " + where);
      for (const row of rects.rows) {
        assert.ok(inside(row), "a row is off the screen: " + where);
        const apart = row.t >= rects.screen.b - 0.5 || row.b <= rects.screen.t + 0.5 ||
                      row.l >= rects.screen.r - 0.5 || row.r <= rects.screen.l + 0.5;
        assert.ok(apart, "a row lies over the picture: " + where);
      }
      await page.done();
    }
  });
});

describe("sound level", () => {
  test("F8, F9, F10 and the slider set the level in 3 dB steps, kept in the page's storage", async () => {
    const page = await openPage();
    await atRest(page);
    await press(page, ["0", "F9", "F9"]);
    await atRest(page);
    let level = await page.evaluate(() => window.torikago.level());
    assert.equal(level.percent, 80);
    assert.ok(Math.abs(level.gain - 10 ** (-6 / 20)) < 1e-6, `gain ${level.gain}`);
    if (level.applied !== null) assert.ok(Math.abs(level.applied - level.gain) < 1e-6);
    await press(page, ["F8"]);
    level = await page.evaluate(() => window.torikago.level());
    assert.deepEqual([level.percent, level.muted, level.gain], [80, true, 0]);
    assert.equal(await page.evaluate(() => localStorage.getItem("torikago/sound-level")), "80 muted");
    assert.deepEqual(await page.evaluate(() => window.torikago.typed()), [0x30]);  // no game key
    await page.reload();
    await atRest(page);
    assert.equal(await page.$eval("#volume", (e) => e.value), "80");
    assert.equal(await page.$eval("#mute", (e) => e.checked), true);
    await press(page, ["F10"]);  // a step unmutes
    level = await page.evaluate(() => window.torikago.level());
    assert.deepEqual([level.percent, level.muted], [90, false]);
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});

describe("options", () => {
  test("off by default; the page's controls set them in the address, as the flags do", async () => {
    const page = await openPage();
    await atRest(page);
    const controls = () => page.$$eval("#options [data-option]",
                                       (all) => all.map((c) => (c.type === "checkbox" ? c.checked : c.value)));
    assert.deepEqual(await controls(), [false, false, false, "1"]);
    await Promise.all([page.waitForNavigation(), page.click("input[data-option='lang']")]);
    await atRest(page);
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

  test("arrow keys step the Speed menu without restarting; Enter chooses", async () => {
    const page = await openPage();
    await atRest(page);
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
    assert.match(await page.$eval("#note", (e) => e.textContent), /speed/);
    expectScreen("english-menu", await pageScreen(page),
                 { keys: "", records: fresh, args: ["--lang", "en"] });
    await page.done();
  });
});

describe("records storage", () => {
  test("a damaged entry reads as the same damaged file does on the desktop", async () => {
    const page = await openPage({
      beforeLoad: (key) => localStorage.setItem(key, "12"),
      beforeLoadArgs: [kRecordsKey],
    });
    await atRest(page);
    expectScreen("damaged-records", await pageScreen(page), { keys: "", records: "12" });
    await page.done();
  });

  test("an entry gone while the page runs gives the desktop's missing-file warning", async () => {
    const page = await openPage();
    await atRest(page);
    await press(page, ["0"]);
    await atRest(page);
    await page.evaluate((key) => localStorage.removeItem(key), kRecordsKey);
    await press(page, ["m"]);
    await atRest(page);
    expectScreen("missing-records", await pageScreen(page), { keys: "", records: null });
    await page.done();
  });

  test("without any storage the game still plays from fresh records, and says so", async () => {
    const page = await openPage({
      beforeLoad: () => {
        Object.defineProperty(window, "localStorage", {
          get() {
            throw new DOMException("refused", "SecurityError");
          },
        });
      },
    });
    await atRest(page);
    expectScreen("no-storage", await pageScreen(page), { keys: "", records: fresh });
    assert.match(await page.$eval("#note", (e) => e.textContent), /keeps no storage/);
    await page.done();
  });
});

describe("stage packs", () => {
  const packFile = join(dirname(fileURLToPath(import.meta.url)), "..", "stages", "good_two.stages");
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
    await today.done();

    const ready = await openPage({ query: "#ready=hard" });
    await atRest(ready);
    await press(ready, ["3"]);
    await atRest(ready);
    const hard = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "data", "stages",
                      "hard.stages");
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
const withoutTimes = (replay) => replay.replace(/ \d+\//g, " ");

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

describe("an app", () => {
  test("its manifest names its icons, and after one visit it plays offline", async () => {
    const page = await openPage();
    await atRest(page);
    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.start_url, "./");
    assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`),
                     ["192x192 any", "512x512 any", "512x512 maskable"]);
    const icons = await page.evaluate(async (names) => Promise.all(names.map(async (n) => {
      const r = await fetch(n);
      const image = await createImageBitmap(await r.blob());
      return `${r.headers.get("content-type")} ${image.width}`;
    })), ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "icon-180.png"]);
    assert.deepEqual(icons, ["image/png 192", "image/png 512", "image/png 512", "image/png 180"]);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                               { timeout: 30000 });
    await page.setOfflineMode(true);
    await page.reload();
    await atRest(page);
    expectScreen("offline-menu", await pageScreen(page), { keys: "", records: fresh });
    await press(page, ["0", "ArrowLeft"]);
    await atRest(page);
    expectScreen("offline-move", await pageScreen(page), { keys: "0<left>", records: fresh });
    await page.setOfflineMode(false);
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("a new site is a new worker, which serves the new files and drops the old cache", async () => {
    const copy = mkdtempSync(join(tmpdir(), "torikago-site-"));
    cpSync(site, copy, { recursive: true });
    const own = await serve(copy);
    const address = `http://127.0.0.1:${own.address().port}/`;
    const context = await chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(address);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                 { timeout: 30000 });
      const before = await page.evaluate(() => caches.keys());
      assert.equal(before.length, 1);
      // The next build: another page and so another worker.
      const html = readFileSync(join(copy, "index.html"), "utf8");
      writeFileSync(join(copy, "index.html"), html.replace("<title>torikago</title>",
                                                           "<title>torikago, again</title>"));
      const worker = readFileSync(join(copy, "sw.js"), "utf8");
      writeFileSync(join(copy, "sw.js"), worker.replace(/torikago-[0-9a-f]{16}/, "torikago-0000000000000000"));
      await page.reload();
      await page.waitForFunction(async () => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0] === "torikago-0000000000000000";
      }, { timeout: 30000, polling: 100 });
      await page.reload();
      await page.waitForFunction(() => document.title === "torikago, again", { timeout: 30000 });
    } finally {
      await context.close();
      own.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });
});

describe("the stage editor", () => {
  // Stage 0, drawn on the editor's first grid (7 x 6, walls round an empty inside).
  const kStage0 = [
    ["*", [1, 1], [4, 2], [4, 3], [1, 4]],
    ["+", [5, 1], [5, 4]],
    ["#", [2, 2], [3, 2], [5, 2], [2, 3], [3, 3], [5, 3]],
  ];
  const kStage0Code = "AQEHBhDVkMQzVlDT";

  async function paint(page, tool, cells) {
    await page.click(`#tools button[data-cell="${tool}"]`);
    for (const [x, y] of cells) await page.click(`#grid [data-x="${x}"][data-y="${y}"]`);
  }
  async function verdict(page, test) {
    await page.waitForFunction(test, { timeout: 30000, polling: 50 });
    return page.evaluate(() => window.editor.result());
  }

  test("stage 0 drawn by clicks is solved in 16, played, and opened from its link", async () => {
    const page = await openPage({ query: "editor.html" });
    for (const [tool, ...cells] of kStage0) await paint(page, tool, cells);
    const result = await verdict(page, () => {
      const r = window.editor.result();
      return r && r.problems.length === 0;
    });
    assert.equal(result.fewest, 16);
    assert.equal(result.code, kStage0Code);
    assert.match(await page.$eval("#verdict", (e) => e.textContent), /^Solvable: fewest moves 16, /);
    // A third person is told at its cell, and nothing can be played.
    await paint(page, "+", [[2, 1]]);
    const bad = await verdict(page, () => {
      const r = window.editor.result();
      return r && r.problems.length > 0;
    });
    assert.match(bad.problems[0].message, /person/);
    assert.equal(await page.$$eval("#grid .bad", (cells) => cells.length) > 0, true);
    assert.equal(await page.$eval("#play", (b) => b.disabled), true);
    await paint(page, " ", [[2, 1]]);
    await verdict(page, () => {
      const r = window.editor.result();
      return r && r.problems.length === 0;
    });
    await Promise.all([page.waitForNavigation(), page.click("#play")]);
    assert.equal(await page.evaluate(() => location.hash), "#stages=" + kStage0Code);
    await atRest(page);
    const packRun = { records: fresh, args: ["--stages", kStage0Code] };
    expectScreen("editor-played", await pageScreen(page), { keys: "", ...packRun });
    await press(page, [...kSlowSolve]);
    await atRest(page);
    expectScreen("editor-solved", await pageScreen(page), { keys: kSlowSolve, ...packRun });
    assert.deepEqual(page.errors, []);
    await page.done();

    const linked = await openPage({ query: "#stages=" + result.code });
    await atRest(linked);
    expectScreen("editor-link", await pageScreen(linked), { keys: "", ...packRun });
    await linked.done();
  });
});

describe("two tabs", () => {
  test("a record saved in one tab survives a record saved in another opened before it", async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const [a, b] = [await context.newPage(), await context.newPage()];
      for (const p of [a, b]) {
        await p.setViewport({ width: 800, height: 600 });
        await p.goto(url);
        await atRest(p);
      }
      await a.bringToFront();
      await press(a, [...kSlowSolve, "Space"]);
      await atRest(a);
      const framesOfA = await a.evaluate(() => window.torikago.frames());
      await b.bringToFront();
      await press(b, [..."24268624826862424262", "Space"]);
      await atRest(b);
      const records = await b.evaluate((key) => localStorage.getItem(key), kRecordsKey);
      assert.equal(records, "18" + "00" + "19" + fresh.slice(6));
      // A, waiting at its menu all the while, shows both records without a key.
      await a.bringToFront();
      await a.waitForFunction((n) => window.torikago.frames() > n, { timeout: 10000 }, framesOfA);
      await atRest(a);
      expectScreen("two_tabs_menu", await pageScreen(a), { keys: "", records });
    } finally {
      await context.close();
    }
  });
});

describe("records export and import", () => {
  test("the records go out as the desktop's file and come back merged; another file is told", async () => {
    const page = await openPage();
    await atRest(page);
    await press(page, [...kSlowSolve, "Space"]);
    await atRest(page);
    const exported = await page.evaluate(() => new Promise((resolve) => {
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        HTMLAnchorElement.prototype.click = click;
        fetch(this.href).then((r) => r.text()).then((t) => resolve([this.download, t]));
      };
      document.getElementById("export-records").click();
    }));
    assert.deepEqual(exported, [kRecordsFile, "18" + fresh.slice(2)]);
    await page.done();

    const dir = mkdtempSync(join(tmpdir(), "torikago-records-"));
    try {
      writeFileSync(join(dir, kRecordsFile), exported[1], "latin1");
      writeFileSync(join(dir, "notes.txt"), "my best: 16 moves\n");
      // Another browser, with a record of stage 1 of its own: the import keeps both.
      const other = await openPage();
      await atRest(other);
      const own = "00" + "20" + fresh.slice(4);
      await other.evaluate((key, value) => localStorage.setItem(key, value), kRecordsKey, own);
      await other.reload();
      await atRest(other);
      const importFile = async (name) => {
        const [chooser] = await Promise.all([other.waitForFileChooser(),
                                             other.click("#import-records")]);
        return chooser.accept([join(dir, name)]);
      };
      await importFile("notes.txt");
      await other.waitForFunction(() =>
        document.getElementById("note").textContent.startsWith("Not imported: notes.txt"),
        { timeout: 30000 });
      assert.equal(await other.evaluate((key) => localStorage.getItem(key), kRecordsKey), own);
      await Promise.all([other.waitForNavigation(), importFile(kRecordsFile)]);
      await atRest(other);
      const merged = "18" + "20" + fresh.slice(4);
      assert.equal(await other.evaluate((key) => localStorage.getItem(key), kRecordsKey), merged);
      assert.equal(await other.evaluate(() => document.getElementById("note").textContent),
                   `Records imported from ${kRecordsFile}: 1 file merged.`);
      expectScreen("records-imported", await pageScreen(other), { keys: "", records: merged });
      assert.deepEqual(other.errors, []);
      await other.done();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
