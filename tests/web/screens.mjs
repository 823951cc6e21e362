// Screens to compare: the page's canvas, and torikago-sim's --screen-png of the same keys,
// both as 640 x 400 RGB bytes.
import { execFileSync, spawnSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const kWidth = 640;
export const kHeight = 400;

// The screen torikago-sim ends on after typing keys (a script that runs dry stops the
// run at the next key wait). records: the records file's text, or null for none.
export function simScreen({ sim, pictures, keys, records, args = [] }) {
  const dir = mkdtempSync(join(tmpdir(), "torikago-sim-"));
  try {
    copyFileSync(pictures, join(dir, process.env.TORIKAGO_PICTURE_FILE));
    if (records !== null) writeFileSync(join(dir, process.env.TORIKAGO_RECORDS_FILE), records, "latin1");
    const png = join(dir, "screen.png");
    const run = spawnSync(sim, ["--dir", dir, "--keys", keys, "--screen-png", png, ...args]);
    if (run.status !== 0 && run.status !== 3) {
      throw new Error(`torikago-sim ended with ${run.status}: ${run.stderr}`);
    }
    return pngToRgb(png);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export function pngToRgb(path) {
  const rgb = execFileSync("convert", [path, "-depth", "8", "rgb:-"], {
    maxBuffer: 4 * kWidth * kHeight,
  });
  if (rgb.length !== 3 * kWidth * kHeight) throw new Error(`${path}: not a 640 x 400 screen`);
  return rgb;
}

export function rgbToPng(rgb, path) {
  execFileSync("convert", ["-size", `${kWidth}x${kHeight}`, "-depth", "8", "rgb:-", path], {
    input: rgb,
  });
}

// The canvas's pixels as RGB bytes.
export async function pageScreen(page) {
  const base64 = await page.evaluate(() => {
    // The frame as the program drew it, whatever the picture's scale on the page.
    const canvas = window.torikago && window.torikago.frameCanvas ? window.torikago.frameCanvas()
                                                                  : document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((data.length / 4) * 3);
    for (let i = 0, j = 0; i < data.length; i += 4) {
      rgb[j++] = data[i];
      rgb[j++] = data[i + 1];
      rgb[j++] = data[i + 2];
    }
    let text = "";
    for (let i = 0; i < rgb.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, "base64");
}

// null when the screens are equal, else what differs; both are kept as PNGs in failures/.
export function screenDifference(name, actual, expected, failures) {
  let count = 0;
  let first = -1;
  for (let i = 0; i < expected.length; i += 3) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] ||
        actual[i + 2] !== expected[i + 2]) {
      if (first < 0) first = i / 3;
      count++;
    }
  }
  if (actual.length !== expected.length) return `${name}: ${actual.length} bytes, not ${expected.length}`;
  if (count === 0) return null;
  mkdirSync(failures, { recursive: true });
  rgbToPng(actual, join(failures, `${name}.page.png`));
  rgbToPng(expected, join(failures, `${name}.sim.png`));
  return `${name}: ${count} pixels differ, the first at (${first % kWidth}, ` +
         `${Math.floor(first / kWidth)}); see ${failures}/${name}.{page,sim}.png`;
}
