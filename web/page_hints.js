// The hints' helpers: for a stage played with hints, two Web Workers, each running the
// hints' program (web/hints_worker.js). The builder builds the stage's hints with their
// table, seconds on the slowest stage; the searcher solves the stage from its start at
// once (a play along that solve is answered without a search), answers by searching
// until the builder is ready, and is then let go. Leaving the stage ends both at once, and all their
// memory with them. The page's program asks (Module.hints.ask) and sleeps, its sound and
// screen going on, until the answer wakes it (Module.hints.answer). Should the workers
// fail to load, every question is answered "cannot" and the program searches itself.

(function () {
  "use strict";

  let builder = null;
  let searcher = null;
  let built = false;     // the builder has the stage's hints
  let asked = null;      // the worker the open question went to
  let question = 0;      // the open question's number
  let answer = null;     // its answer, once there
  let failed = false;    // a worker could not be loaded: no more of them
  const kCannot = [-1, 0, 0];

  function end(worker) {
    if (worker) worker.terminate();
    return null;
  }

  function answered(value) {
    answer = value;
    asked = null;
    if (built) searcher = end(searcher);
    Module.page.wake();
  }

  function spawn(catalogue, board, table) {
    const worker = new Worker("hints_worker.js");
    worker.onmessage = (event) => {
      const data = event.data;
      if (data.started !== undefined && worker === builder) {
        built = true;
        if (asked !== searcher) searcher = end(searcher);
      } else if (data.answer && worker === asked && data.id === question) {
        answered(data.answer);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      console.warn("the hints' helper stopped: " + (event.message || "it could not be loaded"));
      failed = true;
      const waited = asked !== null;
      leave();
      if (waited) answered(kCannot);
    };
    worker.postMessage({ start: catalogue, board: board, table: table });
    return worker;
  }

  function start(catalogue, board) {
    leave();
    if (failed || typeof Worker === "undefined") return;
    builder = spawn(catalogue, board, true);
    searcher = spawn(catalogue, board, false);
  }

  function ask(board) {
    answer = null;
    const worker = built ? builder : searcher;
    if (!worker) {
      answered(kCannot);
      return;
    }
    asked = worker;
    worker.postMessage({ ask: board, id: ++question });
  }

  function leave() {
    builder = end(builder);
    searcher = end(searcher);
    built = false;
    asked = null;
  }

  Module.hints = {
    start: start,
    ask: ask,
    answer: () => answer,
    leave: leave,
    // For the tests: how many helpers run, and whether the builder is ready.
    helpers: () => (builder ? 1 : 0) + (searcher ? 1 : 0),
    built: () => built,
  };
})();
