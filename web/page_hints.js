// The hints' helpers: for a stage played with hints, Web Workers each running the hints'
// program (web/hints_worker.js). The builder builds the stage's hints with their table,
// seconds on the slowest stage; the opener solves the stage from its start at once, for a
// hint asked there, and then each first move, one after another, for a hint asked after
// it: their answers are kept here and given at once; the searcher answers every other
// question by searching until the
// table is ready, and as a move begins it starts on the question that follows, while the
// move slides. The table then goes to the answerer, which only answers, and the builder
// goes with all its memory (several times the table's); so do the opener and searcher. A stage that
// gets no table is answered by the builder itself. Leaving the stage ends them all at
// once. The page's program asks (Module.hints.ask) and either sleeps, its sound and screen
// going on, until the answer wakes it (Module.hints.answer), or goes on taking keys, the
// answer's coming in ending a key wait (a dead-end check). Should a worker fail to load, every
// question is answered "cannot" and the program searches itself.

(function () {
  "use strict";

  let builder = null;
  let searcher = null;
  let opener = null;
  let answerer = null;   // the stage's hints built: it answers from now on
  let built = false;     // the answerer has them
  let asked = null;      // the worker the open question went to
  let question = 0;      // the open question's number
  let answer = null;     // its answer, once there
  let failed = false;    // a worker could not be loaded: no more of them
  let posted = 0;        // questions put to a worker
  let builtMemory = 0;   // the answerer's memory once it has the hints, in bytes
  let expectedAnswers = 0;  // answers ready as asked: a move's slide gave the time
  let stage = null;      // the catalogue and the start board of the stage played
  let startAnswer = null;    // the opener's answers: at the start,
  let firstAnswers = [];     // and after each first move (by direction), once there
  let aheadOf = 0;           // the first move the opener looks at now
  let awaitedFirst = 0;      // the open question is about the start after that move
  const kCannot = [-1, 0, 0];

  function end(worker) {
    if (worker) worker.terminate();
    return null;
  }

  // The answerer is ready: the searcher and the opener go once they have no question open.
  function letGo() {
    if (asked !== searcher) searcher = end(searcher);
    if (asked !== opener) opener = end(opener);
  }

  function ready(memory) {
    built = true;
    builtMemory = memory;
    letGo();
  }

  function answered(value) {
    answer = value;
    asked = null;
    awaitedFirst = 0;
    if (built) letGo();
    Module.page.wake();
  }

  function same(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  function spawn(message, transfer) {
    const worker = new Worker("hints_worker.js");
    worker.onmessage = (event) => {
      const data = event.data;
      if (data.started !== undefined && worker === builder) {
        builder = null;
        if (data.table) {
          answerer = spawn(Object.assign({ table: data.table }, stage), [data.table]);
          end(worker);
        } else {
          answerer = worker;
          ready(data.memory);
        }
      } else if (data.started !== undefined && worker === answerer) {
        ready(data.memory);
      } else if (data.started !== undefined && worker === opener) {
        if (data.answer && data.answer[0] >= 0) startAnswer = data.answer;
        for (let d = 1; d <= 4; d++) {
          opener.postMessage({ expect: stage.board, direction: d, ahead: true });
        }
        aheadOf = 1;
      } else if (data.ahead !== undefined && worker === opener) {
        aheadOf = data.ahead < 4 ? data.ahead + 1 : 0;
        if (data.answer[0] >= 0) firstAnswers[data.ahead] = data.answer;
        // The searcher was asked the same meanwhile: the opener came first.
        if (data.answer[0] >= 0 && asked !== null && awaitedFirst === data.ahead) {
          dropOpenSearch();
          answered(data.answer);
        }
      } else if (data.answer && worker === asked && data.id === question) {
        if (data.expected) expectedAnswers++;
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
    worker.postMessage(Object.assign({}, message), transfer || []);
    return worker;
  }

  function start(catalogue, board) {
    leave();
    if (failed || typeof Worker === "undefined") return;
    stage = { start: catalogue, board: board };
    builder = spawn(Object.assign({ build: true }, stage));
    opener = spawn(Object.assign({ open: true }, stage));
    searcher = spawn(stage);
  }

  // The question open with the searcher is wanted no more (the program asks about another
  // board, or a move begins): a worker busy searching reads no message until its search
  // ends, so it goes, and a fresh one takes its place.
  function dropOpenSearch() {
    if (!searcher || asked !== searcher) return;
    searcher = end(searcher);
    asked = null;
    if (!built) searcher = spawn(stage);
  }

  // What the opener gave for the board: it is the start, or the start after `first`.
  function known(board, first) {
    if (built || !stage) return null;
    if (same(board, stage.board)) return startAnswer;
    return first ? firstAnswers[first] || null : null;
  }

  function ask(board, first) {
    dropOpenSearch();
    answer = null;
    ++question;  // an answer to the question before, should it come, is not this one's
    const kept = known(board, first);
    if (kept) {
      answered(kept);
      return;
    }
    const worker = built ? answerer : opener && same(board, stage.board) ? opener : searcher;
    if (!worker) {
      answered(kCannot);
      return;
    }
    asked = worker;
    // The opener is on this question already: whichever of the two answers first.
    if (!built && first && first === aheadOf) awaitedFirst = first;
    worker.postMessage({ ask: board, id: question });
    posted++;
  }

  // A move begins: the helper that will be asked after it starts on the question now.
  function expect(board, direction) {
    dropOpenSearch();
    // From the start, the answer after the move may be here already.
    if (!built && stage && same(board, stage.board) && firstAnswers[direction]) return;
    const worker = built ? answerer : searcher;
    if (worker) worker.postMessage({ expect: board, direction: direction });
  }

  function leave() {
    builder = end(builder);
    searcher = end(searcher);
    opener = end(opener);
    answerer = end(answerer);
    built = false;
    asked = null;
    stage = null;
    startAnswer = null;
    firstAnswers = [];
    aheadOf = awaitedFirst = 0;
  }

  Module.hints = {
    start: start,
    ask: ask,
    expect: expect,
    answer: () => answer,
    leave: leave,
    // For the tests and benchmarks: how many helpers run, whether the answerer has the
    // stage's hints, and its memory then; whether the opener has the answer after a first
    // move, and how many questions went to a helper.
    helpers: () => [builder, opener, searcher, answerer].filter((w) => w !== null).length,
    built: () => built,
    builtMemory: () => builtMemory,
    expectedAnswers: () => expectedAnswers,
    firstSeen: (direction) => Boolean(firstAnswers[direction]),
    posted: () => posted,
  };
})();
