// The stage editor's checker on a thread of its own: the page's own program (torikago.js),
// its game never started, at the checker's entry point (the pack reader, the solver and
// the generator's rating). Each message is a stage's text; each answer the checker's
// verdict. The page sends the next drawing only once the last is answered, so a long
// proof never piles up behind it.
let ready = false;
let queued = null;
var Module = {
  noInitialRun: true,
  onRuntimeInitialized: () => {
    ready = true;
    if (queued !== null) answer(queued);
  },
};
importScripts("torikago.js");

function answer(text) {
  const json = Module.ccall("torikago_editor_check", "string", ["string"], [text]);
  postMessage(JSON.parse(json));
}

onmessage = (event) => {
  if (!ready) {
    queued = event.data;
    return;
  }
  answer(event.data);
};
