import puppeteer from "puppeteer-core";
import { serve } from "./static_server.mjs";
const server = await serve(process.argv[2]);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-gpu"] });
const page = await browser.newPage();
page.on("console", (m) => console.log("page:", m.text()));
page.on("pageerror", (e) => console.log("pageerror:", e.message));
const t0 = Date.now();
await page.goto(url);
await page.waitForFunction(() => window.torikago && window.torikago.atRest(), { timeout: 10000 });
console.log("at rest after", Date.now() - t0, "ms");
await page.screenshot({ path: "/tmp/web-smoke.png" });
await browser.close();
server.close();
