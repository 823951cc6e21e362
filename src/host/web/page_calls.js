// The page's side of the web host: the functions page_calls.cpp declares, linked by the
// compiler as a JavaScript library (--js-library). Each calls into the page script
// (web/page.js, which defines Module.page) or the hints' helpers (Module.hints). The
// comment above each function is its C prototype, exactly as page_calls.cpp declares it
// (a test holds the two together).
mergeInto(LibraryManager.library, {
  // double js_now_ms();
  js_now_ms: function() {
    return performance.now();
  },

  // void js_sleep_ms(double ms);
  // It suspends the program (Asyncify) until the page's sleep resolves.
  js_sleep_ms: function(ms) {
    return Asyncify.handleAsync(async () => {
      await Module.page.sleep(ms);
    });
  },

  // void js_present(const std::uint8_t* rgba, int x, int y, int w, int h);
  js_present: function(rgba, x, y, w, h) {
    Module.page.present(rgba, x, y, w, h);
  },

  // int js_hidden();
  js_hidden: function() {
    return document.hidden ? 1 : 0;
  },

  // int js_audio_rate();
  js_audio_rate: function() {
    return Module.page.audioRate();
  },

  // void js_audio_start(double latency_ms);
  js_audio_start: function(latency_ms) {
    Module.page.audioStart(latency_ms);
  },

  // double js_audio_queue(const float* samples, int n, double at);
  js_audio_queue: function(samples, n, at) {
    return Module.page.audioQueue(samples, n, at);
  },

  // void js_audio_stop();
  js_audio_stop: function() {
    Module.page.audioStop();
  },

  // void js_audio_sleep();
  js_audio_sleep: function() {
    Module.page.audioSleep();
  },

  // void js_console(const char* text, int n);
  js_console: function(text, n) {
    Module.page.console(UTF8ToString(text, n));
  },

  // void js_hints_start(const std::uint8_t* catalogue, int n, const std::uint8_t* start, int m);
  js_hints_start: function(catalogue, n, start, m) {
    Module.hints.start(HEAPU8.slice(catalogue, catalogue + n), HEAPU8.slice(start, start + m));
  },

  // void js_hints_ask(const std::uint8_t* board, int n, int first_move);
  js_hints_ask: function(board, n, first_move) {
    Module.hints.ask(HEAPU8.slice(board, board + n), first_move);
  },

  // void js_hints_expect(const std::uint8_t* board, int n, int direction);
  js_hints_expect: function(board, n, direction) {
    Module.hints.expect(HEAPU8.slice(board, board + n), direction);
  },

  // int js_hints_answer(int* out);
  // 1 with the answer's three numbers at out, or 0 while it has not come.
  js_hints_answer: function(out) {
    const answer = Module.hints.answer();
    if (answer === null) return 0;
    for (let i = 0; i < 3; i++) HEAP32[(out >> 2) + i] = answer[i];
    return 1;
  },

  // void js_hints_leave();
  js_hints_leave: function() {
    Module.hints.leave();
  },

  // int js_storage_length(const char* key);
  // -2: no storage at all, -1: no such entry, else the entry's length (its bytes are then
  // copied by js_storage_copy).
  js_storage_length: function(key) {
    try {
      const text = window.localStorage.getItem(UTF8ToString(key));
      if (text === null) return -1;
      Module.page.lastEntry = text;
      return text.length;
    } catch (e) {
      return -2;
    }
  },

  // void js_storage_copy(char* out, int n);
  js_storage_copy: function(out, n) {
    const text = Module.page.lastEntry || "";
    for (let i = 0; i < n; i++) HEAPU8[out + i] = text.charCodeAt(i) & 0xFF;
    Module.page.lastEntry = null;
  },

  // int js_storage_set(const char* key, const char* bytes, int n);
  // 1 once stored, 0 when the browser refuses.
  js_storage_set: function(key, bytes, n) {
    let text = "";
    for (let i = 0; i < n; i++) text += String.fromCharCode(HEAPU8[bytes + i]);
    try {
      window.localStorage.setItem(UTF8ToString(key), text);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // int js_storage_lock(const char* name);
  // It suspends the program (Asyncify) until this tab holds the entry's lock, which one tab
  // of the page holds at a time: 1 then, until js_storage_unlock; 0 where the browser has
  // no such locks (web/page/entry_lock.js).
  js_storage_lock: function(name) {
    const key = UTF8ToString(name);
    return Asyncify.handleAsync(async () => {
      return (await Module.page.lockEntry(key)) ? 1 : 0;
    });
  },

  // void js_storage_unlock();
  js_storage_unlock: function() {
    Module.page.unlockEntry();
  },

  // int js_query_length();
  js_query_length: function() {
    return lengthBytesUTF8(location.search.replace(/^[?]/, ""));
  },

  // void js_query_copy(char* out, int size);
  js_query_copy: function(out, size) {
    stringToUTF8(location.search.replace(/^[?]/, ""), out, size);
  },

  // int js_languages_length();
  // The browser's languages, most wanted first, comma-separated; copied by js_languages_copy.
  js_languages_length: function() {
    return lengthBytesUTF8((navigator.languages || [navigator.language || ""]).join(","));
  },

  // void js_languages_copy(char* out, int size);
  js_languages_copy: function(out, size) {
    stringToUTF8((navigator.languages || [navigator.language || ""]).join(","), out, size);
  },

  // int js_opened_pack_length();
  // The page script keeps an opened file's text in session storage until the program takes
  // it; its length and bytes are handed over as the storage entries are.
  js_opened_pack_length: function() {
    return Module.page.takeOpenedPack();
  },

  // int js_imported_records_length();
  js_imported_records_length: function() {
    return Module.page.takeImportedRecords();
  },

  // int js_address_item_length(const char* name);
  js_address_item_length: function(name) {
    return Module.page.addressItem(UTF8ToString(name));
  },

  // void js_show_address_item(const char* name, const char* value);
  js_show_address_item: function(name, value) {
    Module.page.showAddressItem(UTF8ToString(name), UTF8ToString(value));
  },

  // void js_show_options(const char* used, const char* defaults, const char* choices);
  js_show_options: function(used, defaults, choices) {
    Module.page.showOptions(new URLSearchParams(UTF8ToString(used)),
                            new URLSearchParams(UTF8ToString(defaults)),
                            new URLSearchParams(UTF8ToString(choices)));
  },

  // void js_note(const char* text, int n);
  js_note: function(text, n) {
    Module.page.note(UTF8ToString(text, n));
  },

  // void js_ended(int status);
  js_ended: function(status) {
    Module.page.ended(status);
  },

  // void js_play_solved(int stage, int moves, int target);
  js_play_solved: function(stage, moves, target) {
    Module.page.playSolved(stage, moves, target);
  },

  // void js_play_kept(const char* code);
  js_play_kept: function(code) {
    Module.page.playKept(UTF8ToString(code));
  },

  // void js_board_shown(int shown);
  js_board_shown: function(shown) {
    Module.page.boardShown(shown !== 0);
  },

  // void js_replay_ended(const char* stage, const char* pack_code);
  js_replay_ended: function(stage, pack_code) {
    Module.page.replayEnded(UTF8ToString(stage), UTF8ToString(pack_code));
  },

  // void js_announce(const char* text, int n);
  js_announce: function(text, n) {
    Module.page.announce(UTF8ToString(text, n));
  },
});
