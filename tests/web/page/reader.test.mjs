// A board a screen reader can read: stage 0 solved by what the accessibility tree gives a
// screen reader alone (the live region's words, the buttons by their names), never the
// screen's pixels.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPage, atRest, useBrowser, solveWords } from "./fixture.mjs";

useBrowser();

// The words of the accessibility tree under a node, as a screen reader meets them.
function words(node) {
  if (!node) return "";
  const own = node.role === "StaticText" || node.role === "text" ? node.name : "";
  return [own, ...(node.children || []).map(words)].filter((w) => w).join("\n");
}
async function liveRegion(page) {
  const tree = await page.accessibility.snapshot({ root: await page.$("#announce"),
                                                   interestingOnly: false });
  return words(tree).replace(/\u00a0$/, "");
}
// A button as a screen reader finds it, by its role and name.
async function pressButton(page, name) {
  const button = await page.$(`aria/${name}[role="button"]`);
  assert.ok(button, `no button named "${name}" in the accessibility tree`);
  await button.focus();
  await page.keyboard.press("Enter");
}

describe("screen reader", () => {
  test("stage 0 solved by reading the accessibility tree alone", async () => {
    const page = await openPage({ query: "?lang=en" });
    await atRest(page);
    assert.match(await liveRegion(page), /^Stage 0: not played yet$/m);
    await pressButton(page, "0");
    await atRest(page);
    await pressButton(page, "Read the board");
    const board = await liveRegion(page);
    // Its fewest moves, from the words alone.
    const keys = solveWords(board);
    for (const key of keys.slice(0, -1)) await page.keyboard.press(key);
    await atRest(page);
    // Read again, the board is where the moves left it: the last move still to come.
    await pressButton(page, "Read the board");
    assert.notEqual(await liveRegion(page), board);
    await page.keyboard.press(keys.at(-1));
    await atRest(page);
    const end = await liveRegion(page);
    assert.match(end, /You did it/);
    assert.match(end, /^Caught [1-9]$/m);
    // Enter on the focused button would press it: the game's screen takes the key.
    const screen = await page.$(`aria/torikago[role="Canvas"]`);
    assert.ok(screen, "no game screen named in the accessibility tree");
    await screen.focus();
    await page.keyboard.press("Enter");
    await atRest(page);
    assert.match(await liveRegion(page),
                 new RegExp(`^Stage 0: ${keys.length} moves, score 100$`, "m"));
    // The end of the game is said, and the focus is on the way on.
    await page.keyboard.press("q");
    await page.waitForFunction(() => window.torikago.ended() !== null, { timeout: 30000 });
    assert.equal(await liveRegion(page), "The game has ended.");
    const focused = (await page.accessibility.snapshot()).children
      .flatMap(function all(n) { return [n, ...(n.children || []).flatMap(all)]; })
      .find((n) => n.focused);
    assert.equal(focused && focused.name, "Play again");
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
