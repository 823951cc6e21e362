// The page as an app: its manifest and icons, offline, and a new site's worker.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { pageScreen } from "../screens.mjs";
import { serve } from "../static_server.mjs";
import { describe, test } from "node:test";
import { site, fresh, chromium, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

useBrowser();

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

  test("a new site served is told, never in a play: at the menu, and a reload takes it", async () => {
    const copy = mkdtempSync(join(tmpdir(), "torikago-site-"));
    cpSync(site, copy, { recursive: true });
    const own = await serve(copy);
    const address = `http://127.0.0.1:${own.address().port}/?lang=en`;
    const context = await chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (e) => errors.push(e.message));
      await page.goto(address);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                 { timeout: 30000 });
      // Served by the worker from the start, as on every later visit.
      await page.reload();
      await atRest(page);
      const told = () => page.$eval("#update", (e) => (e.hidden ? "" : e.textContent));
      assert.equal(await told(), "", "the first worker is no new version");
      await press(page, ["0"]);
      await atRest(page);
      // The next build is served while a stage is played, and the page looks for it.
      const html = readFileSync(join(copy, "index.html"), "utf8");
      writeFileSync(join(copy, "index.html"), html.replace("<title>torikago</title>",
                                                           "<title>torikago, again</title>"));
      const worker = readFileSync(join(copy, "sw.js"), "utf8");
      writeFileSync(join(copy, "sw.js"), worker.replace(/torikago-[0-9a-f]{16}/, "torikago-0000000000000000"));
      await page.evaluate(() => {
        navigator.serviceWorker.addEventListener("controllerchange", () => (window.tookOver = true));
        return navigator.serviceWorker.getRegistration().then((r) => r.update());
      });
      await page.waitForFunction(() => window.tookOver === true, { timeout: 30000 });
      await press(page, ["ArrowLeft"]);
      await atRest(page);
      assert.equal(await told(), "", "told in the middle of a play");
      await press(page, ["m"]);
      await atRest(page);
      assert.equal(await told(), "A new version is ready: Reload");
      await Promise.all([page.waitForNavigation(), page.click("#reload")]);
      assert.equal(await page.title(), "torikago, again");
      await atRest(page);
      assert.equal(await told(), "", "the new version told again after the reload");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      own.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });

  test("a first visit is sent each file once, the program's own first, the rest after its first frame; the site is one program in at most 256 KB", async () => {
    const own = await serve(site);
    const context = await chromium.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(`http://127.0.0.1:${own.address().port}/`);
      await atRest(page);
      // The worker takes over once it holds every file of the site.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                 { timeout: 30000 });
      const cached = await page.evaluate(async () =>
        (await (await caches.open((await caches.keys())[0])).keys()).map((r) => new URL(r.url).pathname));
      const firstFrame = await page.evaluate(() => performance.timeOrigin + window.torikago.firstFrameAt());
      const sentWhole = own.sent.filter((s) => s.status === 200).map((s) => s.path);
      assert.deepEqual(sentWhole.filter((p, i) => sentWhole.indexOf(p) !== i), [],
                       "sent more than once: " + JSON.stringify(own.sent));
      for (const path of cached) assert.ok(sentWhole.includes(path), path + " cached but never sent");
      // What the game needs to start came first; the editor and the helpers after its frame.
      for (const path of ["/editor.html", "/editor_worker.js", "/hints_worker.js"]) {
        const first = own.sent.find((s) => s.path === path);
        assert.ok(first && first.at >= firstFrame, `${path} asked for before the first frame`);
      }
      // The editor's and the hints' workers run the page's own program: the site has one.
      assert.deepEqual(cached.filter((p) => p.endsWith(".wasm")), ["/torikago.wasm"]);
      // Everything the page and its worker serve, each file as gzip -9 makes it.
      const files = [...cached.map((p) => (p === "/" ? "index.html" : p.slice(1))), "sw.js"];
      const sizes = Object.fromEntries(files.map((f) => [f, gzipSync(readFileSync(join(site, f)), { level: 9 }).length]));
      const total = Object.values(sizes).reduce((a, b) => a + b, 0);
      assert.ok(total <= 256000, `the site is ${total} bytes gzip -9: ${JSON.stringify(sizes)}`);
    } finally {
      await context.close();
      own.close();
    }
  });
});
