// The page while its program loads, or fails to.
import assert from "node:assert/strict";
import { pageScreen } from "../screens.mjs";
import { describe, test } from "node:test";
import { fresh, openPage, atRest, press, expectScreen, useBrowser } from "./fixture.mjs";

useBrowser();

describe("start-up", () => {
  test("keys pressed while the page loads are kept, and it says it is loading", async () => {
    const page = await openPage({ wasm: "delay" });
    assert.match(await page.$eval("#message", (e) => e.textContent), /^Loading torikago/);
    await press(page, ["0", "ArrowLeft"]);
    await atRest(page);
    assert.equal(await page.$eval("#message", (e) => e.textContent), "");
    expectScreen("typed-while-loading", await pageScreen(page), { keys: "0<left>", records: fresh });
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  test("a program that cannot be loaded is told in plain words", async () => {
    for (const wasm of ["missing", "refuse"]) {
      const page = await openPage({ wasm });
      await page.waitForFunction(
        () => /could not be loaded/.test(document.getElementById("message").textContent),
        { timeout: 30000 }).catch(async (e) => {
        throw new Error(`${wasm}: ${e.message}; the page says: ` +
                        `${await page.$eval("#message", (m) => m.textContent)}`);
      });
      await page.done();
    }
  });
});
