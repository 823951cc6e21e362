// axe-core's findings, and the help and motion for the player's system.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { url, openPage, atRest, press, openSheet, useBrowser } from "./fixture.mjs";
import { testModuleFile } from "../test_modules.mjs";

useBrowser();

describe("accessibility", () => {
  // axe-core's checks on the page and the editor, as a player arrives and after a key.
  const kAxe = testModuleFile("axe-core/axe.min.js");
  // Its rule that a target is at least 24 x 24 CSS pixels (or spaced as much) is off by
  // default: on here, for the keys beside the picture.
  async function findings(page) {
    await page.addScriptTag({ path: kAxe });
    const found = await page.evaluate(async () => (await window.axe.run(document, {
      rules: { "target-size": { enabled: true } },
    })).violations);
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
      // The sheet open, its help too.
      if (!path.startsWith("editor")) {
        await openSheet(page);
        await page.click("#help summary");
        assert.deepEqual(await findings(page), [], `on ${url}${path} with the sheet open`);
      }
      await page.done();
    }
  });

  // On phones, upright and sideways, and a low window under 16:9 (its keys in one row
  // under the picture), at the menu and in a stage: the keys are named and large enough
  // to hit.
  test("on phones, the menu's keys and a stage's have no finding", async () => {
    for (const [width, height] of [[390, 844], [844, 390], [360, 640], [700, 480]]) {
      const page = await openPage();
      await page.setViewport({ width, height, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
      await atRest(page);
      assert.deepEqual(await findings(page), [], `${width} x ${height}, the menu`);
      await press(page, ["0"]);
      await atRest(page);
      assert.deepEqual(await findings(page), [], `${width} x ${height}, stage 0`);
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
        await openSheet(page);
        await Promise.all([page.waitForNavigation(), page.click("#faster")]);
        await atRest(page);
        assert.deepEqual(await shown(page), { help: ["ja", "ja"], motion: false, speed: "8" });
        assert.match(page.url(), /[?&]speed=8/);
      }
      await page.done();
    }
  });
});
