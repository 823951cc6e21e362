// The sound output and the player's sound level.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPage, atRest, press, useBrowser } from "./fixture.mjs";

useBrowser();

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

  test("a note sounding when the page falls behind goes on at once after it", async () => {
    const page = await openPage();
    await atRest(page);
    await press(page, ["0"]);
    const sound = () => page.evaluate(() => window.torikago.audio());
    // Until the tune has begun (a second after the stage).
    await page.waitForFunction(() => {
      const lines = window.torikago.audio().timelines;
      return lines.length > 0 && lines[lines.length - 1].firstLoudMs !== null;
    }, { timeout: 10000, polling: 20 });
    // Eight stalls of the page's main thread, each as a note of the tune has just begun
    // to sound (its notes last 360 ms and more, the stall 60 ms). What counts is the
    // sound from the stall's end, in the audio output's own time: the note goes on.
    const holesMs = [];
    const quietMs = [];
    let lastNote = null;
    for (let k = 0; k < 8; k++) {
      // Waits in the page for the next note's first sample to sound, then stalls at once.
      const stall = await page.evaluate((after) => new Promise((stalled) => {
        const look = () => {
          const now = window.torikago.audio();
          const began = now.noteBeganAt;
          if (began === null || began === after || now.now < began) return setTimeout(look, 1);
          const startedAt = window.torikago.audio().now;
          const end = performance.now() + 60;
          while (performance.now() < end);
          stalled({ began, startedAt, endedAt: window.torikago.audio().now });
        };
        look();
      }), lastNote);
      lastNote = stall.began;
      // Until the output has played well past the stall's end.
      await page.waitForFunction((t) => window.torikago.audio().now > t + 0.08,
                                 { timeout: 10000, polling: 20 }, stall.endedAt);
      const heard = await page.evaluate((t) => window.torikago.loudFrom(t), stall.endedAt);
      holesMs.push(heard === null ? Infinity : 1000 * (heard - stall.endedAt));
      // Nor does it stop while the page stands still: it sounds through the stall.
      quietMs.push(1000 * await page.evaluate((s) => window.torikago.longestQuiet(s.startedAt, s.endedAt),
                                              stall));
    }
    assert.ok(holesMs.every((ms) => ms < 5),
              `silent after a stall's end for ${holesMs.map((ms) => ms.toFixed(1))} ms`);
    assert.ok(quietMs.every((ms) => ms < 5),
              `silent within a stall for ${quietMs.map((ms) => ms.toFixed(1))} ms`);
    assert.deepEqual(page.errors, []);
    await page.done();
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
