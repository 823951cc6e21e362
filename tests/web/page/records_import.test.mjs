// "Import records" takes only counts a play could have set: none below the stage's fewest
// moves (known for the built-in stages, proved for the open pack), none above 60.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";
import { fresh, kRecordsFile, kRecordsKey, openPage, atRest, openSheet, useBrowser } from "./fixture.mjs";

useBrowser();

// Offers the file to the page's import and waits for what the page says of it.
async function importRefused(page, file) {
  await openSheet(page);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#import-records")]);
  await chooser.accept([file]);
  await page.waitForFunction(() =>
    document.getElementById("note").textContent.startsWith("Not imported"), { timeout: 30000 });
  return page.$eval("#note", (e) => e.textContent);
}

describe("records import checks", () => {
  test("a count below a stage's fewest moves or above 60 is refused, and which is said", async () => {
    const dir = mkdtempSync(join(tmpdir(), "torikago-import-"));
    try {
      const page = await openPage();
      await atRest(page);
      const cases = [
        ["05" + fresh.slice(2),
         `Not imported: ${kRecordsFile}: stage 0 in 5 moves: fewer than its fewest, 16, which no play does.`],
        [fresh.slice(0, 14) + "61" + fresh.slice(16),
         `Not imported: ${kRecordsFile}: stage 7 in 61 moves: more than the 60 a play may take, which no play does.`],
      ];
      for (const [digits, said] of cases) {
        writeFileSync(join(dir, kRecordsFile), digits, "latin1");
        await page.evaluate(() => { document.getElementById("note").textContent = ""; });
        assert.equal(await importRefused(page, join(dir, kRecordsFile)), said);
        assert.equal(await page.evaluate((key) => localStorage.getItem(key), kRecordsKey), fresh);
      }
      await page.done();

      // A pack's records are checked against the pack open, its fewest moves proved.
      const pack = await openPage({ query: "#ready=easy" });
      await atRest(pack);
      const key = await pack.evaluate(() => Object.keys(localStorage).find((k) =>
        /^torikago\/stages\/[0-9a-f]{16}\.DTA$/.test(k)));
      assert.ok(key, "the open pack has a records entry");
      const before = await pack.evaluate((k) => localStorage.getItem(k), key);
      const name = key.slice("torikago/".length);
      writeFileSync(join(dir, "export.txt"),
                    `torikago records 1\n${name} 01${fresh.slice(2)}\n`, "latin1");
      assert.match(await importRefused(pack, join(dir, "export.txt")),
                   /^Not imported: export\.txt, the open pack's records: stage 0 in 1 move: fewer than its fewest, \d+, which no play does\.$/);
      assert.equal(await pack.evaluate((k) => localStorage.getItem(k), key), before);
      assert.deepEqual(pack.errors, []);
      await pack.done();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
