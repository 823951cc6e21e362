// The records in the page's storage, across tabs, exported and imported.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, kRecordsFile, kRecordsKey, kSlowSolve, kSolve, chromium, url, openPage, atRest, press, expectScreen, openSheet, useBrowser } from "./fixture.mjs";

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

  // A browser without one of the lock's parts still saves: without Web Locks as one step
  // of its tab, without IndexedDB under the lock alone.
  for (const [what, hide] of [["Web Locks", "navigator.locks"], ["IndexedDB", "indexedDB"]]) {
    test(`a browser without ${what} saves the record`, async () => {
      const page = await openPage({
        beforeLoad: (hide) => {
          const [owner, name] = hide === "indexedDB" ? [window, hide] : [Navigator.prototype, "locks"];
          Object.defineProperty(owner, name, { get: () => undefined });
        },
        beforeLoadArgs: [hide],
      });
      await atRest(page);
      await press(page, [...kSlowSolve, "Space"]);
      await atRest(page);
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), kRecordsKey),
                   "18" + fresh.slice(2));
      assert.deepEqual(page.errors, []);
      await page.done();
    });
  }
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

describe("two tabs saving at once", () => {
  // Two tabs of one browser; the holder, once armed, is held (its tab's thread waits on a
  // request the test answers late) at its next write of the records (or of the entry
  // `key`), or with `firstLook` at its start's first look at them, which then finds none:
  // as when the other tab's records had not yet reached it.
  async function twoTabs(context, { firstLook = false, key = kRecordsKey } = {}) {
    const [holder, saver] = [await context.newPage(), await context.newPage()];
    await holder.evaluateOnNewDocument((key, firstLook) => {
      const hold = () => {
        window.held = false;
        const request = new XMLHttpRequest();
        request.open("GET", "/hold", false);
        request.send();
      };
      window.held = firstLook;
      const getItem = Storage.prototype.getItem;
      Storage.prototype.getItem = function (name) {
        if (firstLook && window.held && name === key) return hold(), null;
        return getItem.call(this, name);
      };
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (name, value) {
        if (!firstLook && window.held && name === key) hold();
        return setItem.call(this, name, value);
      };
    }, key, firstLook);
    for (const p of [holder, saver]) await p.setViewport({ width: 800, height: 600 });
    await holder.setRequestInterception(true);
    holder.held = new Promise((resolve) => {
      holder.on("request", (request) => {
        if (request.url().endsWith("/hold")) resolve(request);
        else request.continue();
      });
    });
    return [holder, saver];
  }
  const records = (p) => p.evaluate((key) => localStorage.getItem(key), kRecordsKey);
  // The saver, its keys typed while the holder is held, has come to its save: it has
  // written the entry `key` (with `text` at `at`), or it waits for the holder's write to
  // end. Then the holder goes on, and both tabs come to hold one value of the records,
  // each other's write reaching each.
  async function saveWhileHeld(holder, saver, keys, { key = kRecordsKey, at = 0, text = "" }) {
    const write = await holder.held;
    const answer = await Promise.race([saver.evaluate(() => "answers"),
                                       new Promise((r) => setTimeout(() => r("waits too"), 10000))]);
    assert.equal(answer, "answers", "the other tab runs on while one is held");
    await saver.bringToFront();
    await press(saver, keys);
    await saver.waitForFunction(async (key, at, text) =>
      localStorage.getItem(key)?.slice(at, at + text.length) === text ||
      (await navigator.locks.query()).pending.length > 0,
      { timeout: 30000, polling: 10 }, key, at, text);
    await write.respond({ status: 200, contentType: "text/plain", body: "" });
    for (const p of [holder, saver]) await atRest(p);
    await saver.waitForFunction((key, value) => localStorage.getItem(key) === value,
                                { timeout: 10000, polling: 10 }, kRecordsKey, await records(holder));
    return records(saver);
  }

  test("a tab saving while another is held inside its save keeps both records", async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const [a, b] = await twoTabs(context);
      for (const p of [a, b]) {
        await p.goto(url);
        await atRest(p);
      }
      await a.evaluate(() => { window.held = true; });
      await a.bringToFront();
      await press(a, [...kSlowSolve]);
      const saved = await saveWhileHeld(a, b, [..."24268624826862424262"],
                                       { at: 4, text: "19" });
      assert.equal(saved, "18" + "00" + "19" + fresh.slice(6));
    } finally {
      await context.close();
    }
  });

  test("a record saved while another tab starts without them yet stays", async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const [b, a] = await twoTabs(context, { firstLook: true });
      await a.goto(url);
      await atRest(a);
      // B's load ends only once its start does, after the hold.
      const loaded = b.goto(url);
      const saved = await saveWhileHeld(b, a, [...kSlowSolve], { text: "18" });
      await loaded;
      assert.equal(saved, "18" + fresh.slice(2));
    } finally {
      await context.close();
    }
  });

  test("two tabs keeping a record's replay at once keep it in two slots", async () => {
    const context = await chromium.browser.createBrowserContext();
    const slot = (n) => `torikago/replays/stage0-record-${n}.code`;
    try {
      const [a, b] = await twoTabs(context, { key: "torikago/replays/stage0-next" });
      for (const p of [a, b]) {
        await p.goto(url);
        await atRest(p);
      }
      // B in play, one move short of the solve, knows of no record yet when A sets one.
      await b.bringToFront();
      await press(b, [...kSolve.slice(0, -1)]);
      await atRest(b);
      // A's record is saved (its lock let go) before A, leaving, keeps the play.
      await a.bringToFront();
      await press(a, [...kSolve]);
      await atRest(a);
      await a.evaluate(() => { window.held = true; });
      // The key's event ends only once A goes on, after the hold.
      const leaving = press(a, ["Space"]);
      await saveWhileHeld(a, b, [kSolve.at(-1), "Space"], { key: slot(0) });
      await leaving;
      const kept = await b.evaluate((slots) => slots.map((k) => localStorage.getItem(k) !== null),
                                    [slot(0), slot(1), slot(2)]);
      assert.deepEqual(kept, [true, true, false]);
    } finally {
      await context.close();
    }
  });

  test("three tabs counting at once under the entry's lock lose no count", async () => {
    // Each tab's copy of localStorage learns of the others' writes a moment late: the lock
    // alone loses a few counts of a thousand.
    const context = await chromium.browser.createBrowserContext();
    try {
      const tabs = [];
      for (let i = 0; i < 3; i++) {
        const p = await context.newPage();
        await p.goto(url);
        await atRest(p);
        tabs.push(p);
      }
      const kCounts = 300;
      await Promise.all(tabs.map((p) => p.evaluate(async (n) => {
        for (let i = 0; i < n; i++) {
          assert(await Module.page.lockEntry("torikago/count"), "no lock");
          const count = Number(localStorage.getItem("torikago/count"));
          localStorage.setItem("torikago/count", String(count + 1));
          Module.page.unlockEntry();
        }
        function assert(ok, what) {
          if (!ok) throw new Error(what);
        }
      }, kCounts)));
      // Read under the lock, where every count before is in sight.
      assert.equal(await tabs[0].evaluate(async () => {
        await Module.page.lockEntry("torikago/count");
        const count = localStorage.getItem("torikago/count");
        Module.page.unlockEntry();
        return count;
      }), String(kCounts * tabs.length));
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
