// What the page's tests share (each file of this folder tests one feature of the page in
// headless Chromium, driven by real input events, against torikago-sim: every screen
// checked equals the simulation's, pixel for pixel).
//   TORIKAGO_SITE (the site folder), TORIKAGO_SIM (torikago-sim), TORIKAGO_PICTURES (the
//   picture file), TORIKAGO_FRESH (the fresh records file), TORIKAGO_FAILURES (where a
//   differing screen is kept)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";
import { startBrowser } from "../browser.mjs";
import { simScreen, screenDifference } from "../screens.mjs";
import { serve } from "../static_server.mjs";

// The folder of the web tests (their node modules, and the paths from it).
export const webTests = join(dirname(fileURLToPath(import.meta.url)), "..");

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
export const site = env("TORIKAGO_SITE");
export const sim = env("TORIKAGO_SIM");
export const pictures = env("TORIKAGO_PICTURES");
export const fresh = readFileSync(env("TORIKAGO_FRESH"), "latin1");
export const failures = env("TORIKAGO_FAILURES");
export const kPictureFile = env("TORIKAGO_PICTURE_FILE");
export const kRecordsFile = env("TORIKAGO_RECORDS_FILE");
export const kRecordsKey = "torikago/" + kRecordsFile;
// Stage 0, then torikago-solve's fewest moves.
export const kSolve = "0" + /keys (\d+)$/.exec(execFileSync(join(dirname(sim), "torikago-solve"), ["0"],
                                                      { encoding: "latin1" }).trim())[1];
// Stage 0 solved in 18 moves, over its target: no fanfare to wait for.
export const kSlowSolve = "0648486262428486868";

// The test server and the browser, started once for a file's tests (useBrowser); url is
// the site's address on the server.
let server;
export let chromium, url;
export function useBrowser() {
  before(async () => {
    server = await serve(site);
    url = `http://127.0.0.1:${server.address().port}/`;
    chromium = await startBrowser();
  });
  after(async () => {
    await chromium?.close();
    server?.close();
  });
}

// A page of its own (its own storage), with the page's errors made failures. `wasm` may
// hold back or refuse the program's request ("delay" or "refuse"); `helpers: "missing"`
// asks for the hints' helpers under a name the server does not have (a worker's own
// requests pass by the page's interception); `beforeLoad` runs with
// `beforeLoadArgs` in the page before its own scripts; `media` emulates the
// system's preferences (puppeteer's media features); `languages` gives the browser's
// languages, most wanted first ("fr-FR,fr").
export async function openPage({ beforeLoad, beforeLoadArgs = [], query = "", wasm, helpers, media,
                                 languages } = {}) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  // The browser's languages (navigator.languages, as Accept-Language spells them): the
  // browser's own is Japanese.
  if (languages) {
    const session = await page.target().createCDPSession();
    await session.send("Emulation.setUserAgentOverride",
                       { userAgent: await chromium.browser.userAgent(), acceptLanguage: languages });
  }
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
export async function atRest(page) {
  await page.waitForFunction(() => window.torikago && window.torikago.atRest(), {
    timeout: 30000,
    polling: 10,
  });
}

export async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

export function expectScreen(name, actual, simRun) {
  const difference = screenDifference(name, actual, simScreen({ sim, pictures, ...simRun }),
                                      failures);
  assert.equal(difference, null);
}

// The sheet behind "Menu" opened by its button, as a player would, unless it is open.
export async function openSheet(page) {
  if (await page.evaluate(() => document.getElementById("sheet").open)) return;
  await page.click("#menu-button");
  await page.waitForFunction(() => document.getElementById("sheet").open, { timeout: 5000 });
}

// The board's words ("Row 1: wall, wall, ...") as a stage of a pack file.
export function stageOfWords(board) {
  const cell = { wall: "#", empty: " ", person: "+", bird: "*" };
  return board.trim().split("\n").map((line, i) => {
    const m = /^Row (\d+): (.*)$/.exec(line);
    assert.ok(m && Number(m[1]) === i + 1, `not a row of the board: "${line}"`);
    return m[2].split(", ").map((c) => {
      assert.ok(c in cell, `not a cell: "${c}"`);
      return cell[c];
    }).join("");
  }).join("\n");
}

// The fewest-move keys of the board its words describe, by torikago-solve.
export function solveWords(board) {
  const folder = mkdtempSync(join(tmpdir(), "torikago-read-"));
  const pack = join(folder, "read.stages");
  writeFileSync(pack, "torikago stages 1\n" + stageOfWords(board) + "\n");
  const solved = execFileSync(join(dirname(sim), "torikago-solve"), ["--stages", pack],
                              { encoding: "utf8" });
  rmSync(folder, { recursive: true, force: true });
  const keys = /keys (\d+)/.exec(solved);
  assert.ok(keys, solved);
  return keys[1];
}
