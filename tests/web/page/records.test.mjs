// The records in the page's storage, across tabs, exported and imported.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, kRecordsFile, kRecordsKey, kSlowSolve, chromium, url, openPage, atRest, press, expectScreen, openSheet, useBrowser } from "./fixture.mjs";

useBrowser();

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
        await openSheet(other);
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
