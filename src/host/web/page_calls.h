#pragma once
// What the web host asks of the page around it (web/page.js): the clock, sleeping, the
// canvas, the sound and the end of the program. The page's JavaScript stays behind these
// plain functions; only the web host's sources (page_calls.cpp, page_input.cpp) include
// Emscripten's headers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torikago::host::page {

// Milliseconds on the page's monotonic clock (performance.now).
double now_ms();

// Sleeps about ms milliseconds, or less when input arrives (the page wakes the program).
// Waits shorter than the browser's timer floor yield to the page through a message.
void sleep_ms(double ms);

// Draws the rectangle (x, y, w, h) of a 640 x 400 RGBA frame onto the canvas.
void present(const std::uint8_t* rgba, int x, int y, int w, int h);

// Whether the page is hidden (another tab, a minimised window).
bool hidden();

// The page's sound: the sample rate of an unlocked audio output, or 0 while the player has
// not yet pressed a key or tapped (browsers allow sound only after a gesture).
int audio_rate();
// Starts a fresh output timeline: sample 0 plays `latency_ms` from now.
void audio_start(double latency_ms);
// Schedules n samples at sample position `at` of the current timeline, in place of
// whatever was scheduled from there on. Returns how many milliseconds ahead of the
// speaker the block starts; below 0 its start was too late and is dropped (all of it,
// when its end was too).
double audio_queue(const float* samples, int n, std::int64_t at);
void audio_stop();
// Nothing sounds or is due: the output may sleep until the next audio_start.
void audio_sleep();

// The page's localStorage, one byte per character of an entry's text.
enum class StoredEntry { Present, Missing, Unavailable };
StoredEntry storage_get(const std::string& key, std::string& bytes);
// True once the entry holds the bytes; false (the entry unchanged) when the browser
// refuses, for want of room or of any storage at all.
bool storage_set(const std::string& key, const std::string& bytes);
// Waits (the program suspended, the page running) until this tab holds the page's lock of
// that name, which one tab of the page holds at a time (the browser's Web Locks), and
// keeps it until unlock_storage. False at once, with no lock held, where the browser has
// no such locks (an address that is not secure, an old browser) or refuses them.
bool lock_storage(const std::string& name);
void unlock_storage();

// Texts the program writes, for the page's own messages when there is no canvas.
void console(std::string_view utf8);

// The page address's query ("hints=on&lang=en"), without the '?'.
std::string query();

// The languages the browser asks for, most wanted first, comma-separated
// (navigator.languages: "ja-JP,en").
std::string languages();

// The stage pack the page was asked to play: the text of a file the player opened (taken
// once: a reload plays the address again); false when there is none.
bool take_opened_pack(std::string& bytes);
// Records files the player chose to import: the file's name, then one "NAME DIGITS" line
// each (taken once); false when there are none.
bool take_imported_records(std::string& text);
// The value of "#NAME=VALUE" (or "" for "#NAME") in the page's address; false without it.
bool address_item(const std::string& name, std::string& value);
// Puts "#NAME=VALUE" in the page's address (an empty name takes it out), for the player
// to copy.
void show_address_item(const std::string& name, const std::string& value);

// Sets the page's option controls to what the program uses: the address is parsed once, by
// the program, and the controls show its result (a bad or repeated setting included).
// Each of `used` and `defaults` holds every option as "name=value&...", the value as a
// settings file spells it; `choices` holds the values each takes ("speed=1|2|4|8&...").
void show_options(const std::string& used, const std::string& defaults, const std::string& choices);

// A line of the page's own under the controls (a notice about the page, not the game).
void note(std::string_view utf8);

// A stage's board is shown (a play, its end screen included) or gone (the menu): the page
// shows the keys of a play or the menu's.
void board_shown(bool shown);

// The watched replay is over (stopped, or at its end): its stage's digit, or for a pack
// stage "0" and the one-stage pack's code (else empty), for "Play this stage".
void replay_ended(const std::string& stage, const std::string& pack_code);

// A play was kept: its replay's code, for the page's "Copy replay link" and its list.
void play_kept(const std::string& code);
// A stage was solved (the menu's digit) in so many moves, against its target: for the
// page's "Share".
void play_solved(int stage, int moves, int target);

// Text for the page's live region (a screen reader says it): what the game wrote.
void announce(std::string_view utf8);

// The hints' helpers (web/page_hints.js): Web Workers that build the stage's hints and
// answer its questions off the page's thread. The bytes are a catalogue's and a board's
// (the stage's start, then each question's) as the helpers' program reads them.
void hints_start(const std::uint8_t* catalogue, std::size_t n, const std::uint8_t* start,
                 std::size_t m);
// `first_move`: the board is the stage's start after that one move (1..4), else 0.
void hints_ask(const std::uint8_t* board, std::size_t n, int first_move);
// A move in `direction` from the board begins: no answer is awaited.
void hints_expect(const std::uint8_t* board, std::size_t n, int direction);
// The answer to the last question once it has come: solvable, direction, fewest, or
// solvable -1 when the helpers could not answer (their files could not be loaded).
bool hints_answer(int out[3]);
void hints_leave();

// The program has ended with this status; the last frame stays on the canvas.
void ended(int status);

}  // namespace torikago::host::page
