// Measures the browser build in headless Chromium: load time to the first menu frame, the
// renderer's CPU at the idle menu and during a typed-ahead solve, and the pace of that
// solve against torikago-sim's virtual time, and the time the page takes to make the stage
// of the day.
//   node web_bench.mjs SITE_DIR TORIKAGO_SIM PICTURE_FILE FRESH_RECORDS [--quick] [--hints-only]
import { execFileSync, spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { startBrowser } from "../tests/web/browser.mjs";
import { serve } from "../tests/web/static_server.mjs";

const [site, sim, pictures, fresh] = process.argv.slice(2);
// Every stage solved in its fewest moves (torikago-solve's keys), typed at once; with
// --quick only stages 0 and 7.
const solver = join(dirname(sim), "torikago-solve");
const kSolves = execFileSync(solver, [], { encoding: "latin1" }).trim().split("\n")
  .map((line) => /^stage (\d): .* keys (\d+)$/.exec(line))
  .filter((match) => match && (!process.argv.includes("--quick") || "07".includes(match[1])))
  .map((match) => [match[1], match[1] + match[2]]);
const kIdleSeconds = 10;
const kProgramLatencyMs = 40; // WebAudio::kLatency

// Virtual seconds torikago-sim runs with these keys typed at once, to its last key wait
// (the length of its sound capture, which ends where the run ends).
function simSeconds(keys) {
  const dir = mkdtempSync(join(tmpdir(), "torikago-bench-"));
  try {
    copyFileSync(pictures, join(dir, process.env.TORIKAGO_PICTURE_FILE));
    copyFileSync(fresh, join(dir, process.env.TORIKAGO_RECORDS_FILE));
    const wav = join(dir, "run.wav");
    spawnSync(sim, ["--dir", dir, "--keys", keys, "--wav", wav]);
    return (statSync(wav).size - 44) / 2 / 44100;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// CPU seconds used so far by the browser's renderers and its audio service (Linux /proc):
// the browser's own process is left out, busy with the DevTools connection that drives it.
function pageProcessesCpuSeconds(browserPid) {
  const children = new Map();
  const info = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "latin1");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      const command = readFileSync(`/proc/${entry}/cmdline`, "latin1");
      const ours = command.includes("--type=renderer") || command.includes("audio.mojom.AudioService");
      info.set(Number(entry), ours ? Number(fields[11]) + Number(fields[12]) : 0);
    } catch {
      // gone meanwhile
    }
  }
  let ticks = 0;
  const todo = [browserPid];
  while (todo.length) {
    const p = todo.pop();
    ticks += info.get(p) || 0;
    todo.push(...(children.get(p) || []));
  }
  return ticks / 100; // USER_HZ
}

async function taskSeconds(session) {
  const { metrics } = await session.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// Polled on a short timer, not on animation frames: those would draw frames of their own
// and count in the page's CPU.
const atRest = { polling: 5, timeout: 240000 };
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const chromium = await startBrowser();
try {
  const page = await chromium.browser.newPage();
  const session = await page.createCDPSession();
  await session.send("Performance.enable");

  const hintsOnly = process.argv.includes("--hints-only");
  // The first visit is cold (nothing cached); the next ones are served by the page's
  // service worker.
  if (!hintsOnly) {
    const loads = [];
    for (let i = 0; i < 6; i++) {
      await page.goto(url);
      await page.waitForFunction(() => window.torikago && window.torikago.atRest(), atRest);
      loads.push(await page.evaluate(() => ({
        frame: window.torikago.firstFrameAt(),
        rest: performance.now(),
      })));
    }
    const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const warm = loads.slice(1);
    console.log(`load to the first frame: cold ${loads[0].frame.toFixed(0)} ms, warm ` +
                `${median(warm.map((l) => l.frame)).toFixed(0)} ms (median of 5); to the menu at ` +
                `rest: cold ${loads[0].rest.toFixed(0)} ms, warm ${median(warm.map((l) => l.rest)).toFixed(0)} ms`);

    // At the idle menu after a stage was played (the sound output has run): the page's
    // renderer (its own task time), and the renderers with the audio service by /proc.
    await page.keyboard.press("0");
    await page.waitForFunction(() => window.torikago.atRest(), atRest);
    await new Promise((done) => setTimeout(done, 1500));
    await page.keyboard.press("m");
    await page.waitForFunction(() => window.torikago.audio().state === "suspended", atRest);
    let before = await taskSeconds(session);
    const browserBefore = pageProcessesCpuSeconds(chromium.pid);
    await new Promise((done) => setTimeout(done, kIdleSeconds * 1000));
    let busy = (await taskSeconds(session)) - before;
    const browserBusy = pageProcessesCpuSeconds(chromium.pid) - browserBefore;
    console.log(`at the idle menu after a stage: renderer ${(100 * busy / kIdleSeconds).toFixed(2)} % ` +
                `of a core; renderers and audio service together ${(100 * browserBusy / kIdleSeconds).toFixed(2)} % ` +
                `(over ${kIdleSeconds} s)`);

    for (const [stage, keys] of kSolves) {
      // From the menu: each solve ends on "press any key"; Space brings the menu back.
      before = await taskSeconds(session);
      const processesBefore = pageProcessesCpuSeconds(chromium.pid);
      const start = await page.evaluate(() => performance.now());
      for (const key of keys) await page.keyboard.press(key);
      await page.waitForFunction(() => window.torikago.atRest(), atRest);
      const pageSeconds = (await page.evaluate(() => performance.now()) - start) / 1000;
      busy = (await taskSeconds(session)) - before;
      const processesBusy = pageProcessesCpuSeconds(chromium.pid) - processesBefore;
      console.log(`stage ${stage}: renderer CPU during the typed-ahead solve: ` +
                  `${(100 * busy / pageSeconds).toFixed(1)} % of a core; renderers and audio ` +
                  `service together ${(100 * processesBusy / pageSeconds).toFixed(1)} %`);
      const sound = await page.evaluate(() => window.torikago.audio());
      console.log(`  sound: ${sound.queued} blocks queued, ${sound.dropped} dropped late; latency ` +
                  `${kProgramLatencyMs} ms + the browser's ${sound.outputMs.toFixed(1)} ms output latency`);
      const simSolve = simSeconds(keys) - simSeconds("");
      const off = 100 * (pageSeconds - simSolve) / simSolve;
      console.log(`  pace: page ${pageSeconds.toFixed(3)} s, simulation ${simSolve.toFixed(3)} s ` +
                  `(${off >= 0 ? "+" : ""}${off.toFixed(2)} %)`);
      await page.keyboard.press("Space");
      await page.waitForFunction(() => window.torikago.atRest(), atRest);
    }
  }

  // With hints (answered by the page's helpers, Web Workers: one solves the stage from its
  // start and searches until the other has built the stage's hints with their table): H as
  // the stage begins and after the move that follows; the first move with its dead-end
  // check as the stage's first question and H after it; against the same move without
  // hints; and how long after the stage's start its hints were built. Blocks of sound fed
  // during the first question show whether the music went on.
  const timed = async (p, keys) => {
    const before = await p.evaluate(() => ({ t: performance.now(), fed: window.torikago.audio().queued }));
    for (const key of [].concat(keys)) await p.keyboard.press(key);
    await p.waitForFunction(() => window.torikago.atRest(), atRest);
    const after = await p.evaluate(() => ({ t: performance.now(), fed: window.torikago.audio().queued }));
    return { ms: after.t - before.t, fed: after.fed - before.fed };
  };
  const move = { ArrowLeft: "4", ArrowUp: "8", ArrowRight: "6", ArrowDown: "2" };
  for (const [stage, keys] of kSolves) {
    const first = Object.keys(move).find((k) => move[k] === keys[1]);
    const off = Object.keys(move).find((k) => move[k] !== keys[1]);  // not along the solve
    const session = async (query, steps) => {
      await page.goto(url + query);
      await page.waitForFunction(() => window.torikago && window.torikago.atRest(), atRest);
      await timed(page, stage);
      await new Promise((done) => setTimeout(done, 1500)); // the music has begun
      const out = [];
      for (const key of steps) {
        const named = { move: first, off: off, offBack: [off, "b"], offH: [off, "h"] };
        out.push(await timed(page, named[key] || key));
      }
      return out;
    };
    await page.goto(url + "?hints=on");
    await page.waitForFunction(() => window.torikago && window.torikago.atRest(), atRest);
    const begun = await page.evaluate(() => performance.now());
    await page.keyboard.press(stage);
    await page.waitForFunction(() => Module.hints.built(), { timeout: 60000, polling: 5 });
    const builtMs = (await page.evaluate(() => performance.now())) - begun;
    const builtMB = (await page.evaluate(() => Module.hints.builtMemory())) / (1 << 20);
    const [hFirst, moveAfterH] = await session("?hints=on", ["h", "move"]);
    const [moveFirst, hLater] = await session("?hints=on", ["move", "h"]);
    const [plainMove, plainOff] = await session("", ["move", "off"]);
    const [plainOffAtOnce] = await session("", ["off"]);
    const [, offFirst] = await session("?hints=on", ["move", "off"]);
    const [offAtOnce] = await session("?hints=on", ["off"]);
    const [offBackAtOnce] = await session("?hints=on", ["offBack"]);
    const [plainOffBack] = await session("", ["offBack"]);
    const [offH] = await session("?hints=on", ["offH"]);
    console.log(`stage ${stage} with hints: H at the start ${hFirst.ms.toFixed(0)} ms ` +
                `(${hFirst.fed} blocks of sound fed meanwhile), H after the first move ` +
                `${hLater.ms.toFixed(0)} ms; the first move ${moveFirst.ms.toFixed(0)} ms as the ` +
                `first question, ${moveAfterH.ms.toFixed(0)} ms after an H, ` +
                `${plainMove.ms.toFixed(0)} ms without hints; a second move off the solve ` +
                `${offFirst.ms.toFixed(0)} ms, ${plainOff.ms.toFixed(0)} ms without hints; the first ` +
                `move off the solve ${offAtOnce.ms.toFixed(0)} ms, ${plainOffAtOnce.ms.toFixed(0)} ms ` +
                `without hints; that move and B at once ${offBackAtOnce.ms.toFixed(0)} ms, ` +
                `${plainOffBack.ms.toFixed(0)} ms without hints, with H at once ` +
                `${offH.ms.toFixed(0)} ms; built ` +
                `${builtMs.toFixed(0)} ms after the stage began, the answerer's memory then ` +
                `${builtMB.toFixed(0)} MB`);
  }
  if (hintsOnly) process.exit(0);

  // The stage of the day, made by the page's own build for ten dates: the program says
  // on the console how long each took.
  const times = [];
  for (let day = 1; day <= 10; day++) {
    const context = await chromium.browser.createBrowserContext();
    const dayPage = await context.newPage();
    const made = new Promise((resolve) => dayPage.on("console", (m) => {
      const match = /stage of the day .* made in ([0-9.]+) ms/.exec(m.text());
      if (match) resolve(Number(match[1]));
    }));
    await dayPage.goto(url + `#daily=2027-01-${String(day).padStart(2, "0")}`);
    times.push(await made);
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`stage of the day in the page: min ${times[0].toFixed(0)} ms, median ` +
              `${times[5].toFixed(0)} ms, max ${times[9].toFixed(0)} ms over ten dates`);
} finally {
  await chromium.close();
  server.close();
}
