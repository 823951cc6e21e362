// One of the hints' helpers (web/page_hints.js): the hints' program (torikago-hints.js)
// on a thread of its own. {start, board, table} starts the hints of the board's stage,
// built at once with their table when `table` is set, else solved from the board (its
// start), and is answered {started}; {ask, id} asks about a board and is answered
// {answer, id}. Messages that come while the program loads wait.
let ready = false;
const waiting = [];
var Module = {
  onRuntimeInitialized: () => {
    ready = true;
    waiting.splice(0).forEach(handle);
  },
};
importScripts("torikago-hints.js");

// Bytes of the page's program go where this program keeps the same struct; a size that
// differs is a program of another build, which cannot read them.
function put(bytes, at, size) {
  if (bytes.length !== size) return false;
  Module.HEAPU8.set(bytes, at);
  return true;
}

function handle(message) {
  if (message.start) {
    const fits = put(message.start, Module._torikago_hints_catalogue(),
                     Module._torikago_hints_catalogue_size()) &&
                 put(message.board, Module._torikago_hints_board(), Module._torikago_hints_board_size());
    const got = fits ? Module._torikago_hints_start(message.table ? 1 : 0) : -1;
    postMessage({ started: got });
  } else if (message.ask) {
    let answer = [-1, 0, 0];
    if (put(message.ask, Module._torikago_hints_board(), Module._torikago_hints_board_size())) {
      const at = Module._torikago_hints_ask() >> 2;
      answer = Array.from(Module.HEAP32.subarray(at, at + 3));
    }
    postMessage({ answer: answer, id: message.id });
  }
}

onmessage = (event) => {
  if (ready) {
    handle(event.data);
  } else {
    waiting.push(event.data);
  }
};
