// A static file server for the site folder, on 127.0.0.1 only. Used by the browser tests
// and by `scripts/web.sh --serve`:  node static_server.mjs SITE_DIR [PORT]
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".css": "text/css; charset=utf-8",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves root on 127.0.0.1; port 0 picks a free one. Resolves to the listening server,
// whose `sent` lists every answer: { path, status, at } (at: Date.now()). Each file has
// an ETag of its content, and a request that holds it is answered 304 without the file,
// as web servers answer a browser's revalidation.
export function serve(root, port = 0) {
  const base = resolve(root);
  const sent = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
    const answer = (status) => sent.push({ path, status, at: Date.now() });
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403).end();
      answer(403);
      return;
    }
    try {
      const body = await readFile(file);
      const tag = '"' + createHash("sha256").update(body).digest("hex").slice(0, 32) + '"';
      const headers = { "Cache-Control": "no-cache", ETag: tag };
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
        answer(304);
        return;
      }
      headers["Content-Type"] = kTypes[extname(file)] || "application/octet-stream";
      response.writeHead(200, headers);
      response.end(body);
      answer(200);
    } catch {
      response.writeHead(404).end();
      answer(404);
    }
  });
  server.sent = sent;
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

// From the command line: the port asked for (TORIKAGO_PORT in web.sh, 8098 by default), or
// when another program holds it, the next free one after it, said so.
const kPortsTried = 20;

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  const first = Number(port || 8098);
  if (!root || !Number.isInteger(first) || first < 0 || first > 65535) {
    console.error("usage: node static_server.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  let server = null;
  for (let p = first; !server && p < Math.min(first + kPortsTried, 65536); ++p) {
    try {
      server = await serve(root, p);
    } catch (error) {
      if (error.code !== "EADDRINUSE") throw error;
      console.log(`Port ${p} is in use: trying ${p + 1}`);
    }
  }
  if (!server) {
    console.error(`No free port from ${first} to ${first + kPortsTried - 1}: give another with TORIKAGO_PORT`);
    process.exit(1);
  }
  console.log(`torikago is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
