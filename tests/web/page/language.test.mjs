// The player's language: the browser's first that the game has texts in, English for any
// other; the address's lang= and the controls' choice win over it and are kept.
import assert from "node:assert/strict";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, url, openPage, atRest, expectScreen, useBrowser, openSheet } from "./fixture.mjs";

useBrowser();

// What the page plays in: the help's language, the box's tick and the game's menu as
// the screen reader is told it.
async function playedIn(page) {
  await atRest(page);
  const shown = await page.evaluate(() => ({
    help: [...document.querySelectorAll("#help [data-lang]")].filter((e) => !e.hidden)
      .map((e) => e.dataset.lang)[0],
    english: document.querySelector("input[data-option='lang']").checked,
    said: document.getElementById("announce").textContent,
  }));
  const lang = /stages 0 to 9/.test(shown.said) ? "en" : /ステージ|画面/.test(shown.said) ? "ja" : "?";
  assert.equal(shown.help, lang, `the help is in ${shown.help}, the game in ${lang}`);
  assert.equal(shown.english, lang === "en");
  return lang;
}

describe("language", () => {
  test("the browser's first language the game has, English for any other", async () => {
    for (const [languages, want] of [["en-US,en", "en"], ["fr-FR,fr", "en"], ["ja-JP,ja", "ja"],
                                     ["de-DE,ja,en", "ja"], ["", "en"]]) {
      const page = await openPage({ languages: languages || " " });
      assert.equal(await playedIn(page), want, `a browser asking for "${languages}"`);
      if (want === "en") {
        expectScreen(`language-${languages.split(",")[0] || "none"}`, await pageScreen(page),
                     { keys: "", records: fresh, args: ["--lang", "en"] });
      }
      assert.deepEqual(page.errors, []);
      await page.done();
    }
  });

  test("the address's lang= and the box win over the browser's and are kept", async () => {
    const page = await openPage({ languages: "en-US,en", query: "?lang=ja" });
    assert.equal(await playedIn(page), "ja");
    // Kept: the address without it plays Japanese again.
    await page.goto(url);
    assert.equal(await playedIn(page), "ja");
    // The box ticked and unticked: each choice is written out, and kept.
    await openSheet(page);
    await Promise.all([page.waitForNavigation(), page.click("input[data-option='lang']")]);
    assert.equal(await playedIn(page), "en");
    assert.equal(new URL(page.url()).search, "?lang=en");
    await openSheet(page);
    await Promise.all([page.waitForNavigation(), page.click("input[data-option='lang']")]);
    assert.equal(await playedIn(page), "ja");
    assert.equal(new URL(page.url()).search, "?lang=ja");
    await page.goto(url);
    assert.equal(await playedIn(page), "ja");
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
