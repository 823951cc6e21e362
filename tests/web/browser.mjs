// Headless Chromium for the browser tests: Debian's own browser, started and stopped
// here, with a fresh profile, speaking only to 127.0.0.1.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { importTestModule } from "./test_modules.mjs";

const { default: puppeteer } = await importTestModule("puppeteer-core");

export const kChromium = process.env.TORIKAGO_CHROMIUM || "/usr/bin/chromium";

export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "torikago-chromium-"));
  const args = [
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    // A tab a process, as a player's tabs mostly are: a test of two tabs holds one tab's
    // thread while the other goes on (a browser may put a few tabs of one site in one
    // process, whose thread they then share).
    "--disable-features=ProcessPerSiteUpToMainFrameThreshold",
    // A browser that asks for Japanese gets the original's texts, as the simulation's
    // screens show them; a test of the player's language gives the page its own.
    "--accept-lang=ja",
    // Nothing but the test server: every other host name resolves nowhere.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    args,
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close, pid: browser.process().pid };
}
