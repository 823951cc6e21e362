// The page tests' npm modules live in a build tree, installed there from the committed lock
// file before the tests (scripts/page_test_modules.sh), so that a test run needs no network
// and writes nothing into the source tree. TORIKAGO_NODE_MODULES names that node_modules.
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const folder = process.env.TORIKAGO_NODE_MODULES;
if (!folder) {
  throw new Error("TORIKAGO_NODE_MODULES names no folder: run scripts/page_test_modules.sh BUILD_DIR " +
                  "and give its node_modules");
}
const require = createRequire(join(folder, "..", "resolve-from-here.js"));

// A file inside an installed module, by its path under node_modules.
export function testModuleFile(path) {
  return join(folder, path);
}

// An installed module, as `import name from "name"` would give it.
export async function importTestModule(name) {
  return import(pathToFileURL(require.resolve(name)).href);
}
