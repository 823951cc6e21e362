// One of the hints' helpers (web/page_hints.js): the page's own program (torikago.js), its
// game never started, at the hints' entry points, on a thread of its own. {start, board}
// starts the hints of the board's stage (the board at its start): with `build`, built at
// once with their table, answered {started, memory, table} (the table's bytes,
// transferred; none when the stage gets no table); with `table`, taken from such bytes;
// with `open`, solved from the board at once; with none, searched at each question.
// {started, memory} answers the other two (memory: the WebAssembly memory's size; with
// `open`, answer: the answer there too). {expect, direction}: a move from that board
// begins; the question after it is answered now and kept, unasked; with `ahead`, that
// answer is sent too, {ahead: direction, answer}. {ask, id} asks about a board and is
// answered {answer, id, expected} (expected: it was the kept one). Messages that come
// while the program loads wait.
let ready = false;
const waiting = [];
var Module = {
  noInitialRun: true,
  // The hints' memory from the start (the game's is smaller): stage 7's searches fit in
  // it, where growing the memory step by step on the way would slow its table's build.
  INITIAL_MEMORY: 134217728,
  onRuntimeInitialized: () => {
    ready = true;
    waiting.splice(0).forEach(handle);
  },
};
importScripts("torikago.js");

// Bytes of the page's program go where this same program keeps the same struct; a size
// that differs is another build's (a page older than the files served), which cannot
// read them.
function put(bytes, at, size) {
  if (bytes.length !== size) return false;
  Module.HEAPU8.set(bytes, at);
  return true;
}

function start(message) {
  const fits = put(message.start, Module._torikago_hints_catalogue(),
                   Module._torikago_hints_catalogue_size()) &&
               put(message.board, Module._torikago_hints_board(), Module._torikago_hints_board_size());
  if (!fits) {
    postMessage({ started: -1, memory: Module.HEAPU8.length });
    return;
  }
  if (message.table) {
    const bytes = new Uint8Array(message.table);
    const at = Module._torikago_hints_table_in(bytes.length);
    Module.HEAPU8.set(bytes, at);  // the memory may have grown: its view is taken afresh
    postMessage({ started: Module._torikago_hints_start_tabled(), memory: Module.HEAPU8.length });
    return;
  }
  const got = Module._torikago_hints_start(message.build ? 1 : message.open ? 2 : 0);
  if (got !== 1) {
    // The start's answer, kept by the solve just made: no search.
    const answer = got === 0 && message.open ? taken(Module._torikago_hints_ask()) : null;
    postMessage({ started: got, memory: Module.HEAPU8.length, answer: answer });
    return;
  }
  const at = Module._torikago_hints_table_out();
  const table = Module.HEAPU8.slice(at, at + Module._torikago_hints_table_size()).buffer;
  postMessage({ started: got, memory: Module.HEAPU8.length, table: table }, [table]);
}

// An answer as the program writes it: solvable, direction, fewest (solvable -1: none).
function taken(pointer) {
  const at = pointer >> 2;
  return Array.from(Module.HEAP32.subarray(at, at + 3));
}

function handle(message) {
  if (message.start) {
    start(message);
  } else if (message.expect) {
    if (put(message.expect, Module._torikago_hints_board(), Module._torikago_hints_board_size())) {
      Module._torikago_hints_expect(message.direction);
      if (message.ahead) {
        postMessage({ ahead: message.direction, answer: taken(Module._torikago_hints_expected()) });
      }
    }
  } else if (message.ask) {
    let answer = [-1, 0, 0];
    let expected = false;
    if (put(message.ask, Module._torikago_hints_board(), Module._torikago_hints_board_size())) {
      const pointer = Module._torikago_hints_ask();
      answer = taken(pointer);
      expected = Module.HEAP32[(pointer >> 2) + 3] === 1;
    }
    postMessage({ answer: answer, id: message.id, expected: expected });
  }
}

onmessage = (event) => {
  if (ready) {
    handle(event.data);
  } else {
    waiting.push(event.data);
  }
};
