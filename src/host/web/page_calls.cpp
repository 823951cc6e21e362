// The page's side of the web host: plain functions over the page's calls, which are
// JavaScript in the host's library file (page_calls.js, linked with --js-library), each
// declared here by the C prototype that file's comment gives it.

#include "host/web/page_calls.h"

extern "C" {
double js_now_ms();
void js_sleep_ms(double ms);
void js_present(const std::uint8_t* rgba, int x, int y, int w, int h);
int js_hidden();
int js_audio_rate();
void js_audio_start(double latency_ms);
// The sample position travels as a double, the number type JavaScript has, since a 64-bit integer
// has no plain equivalent there.
double js_audio_queue(const float* samples, int n, double at);
void js_audio_stop();
void js_audio_sleep();
void js_console(const char* text, int n);
void js_hints_start(const std::uint8_t* catalogue, int n, const std::uint8_t* start, int m);
void js_hints_ask(const std::uint8_t* board, int n, int first_move);
void js_hints_expect(const std::uint8_t* board, int n, int direction);
int js_hints_answer(int* out);
void js_hints_leave();
int js_storage_length(const char* key);
// Takes no key: it copies the text whose length was asked for last, so it must directly follow one
// of the length calls that pair with it (a stored entry, an opened pack, imported records or an
// address item).
void js_storage_copy(char* out, int n);
int js_storage_set(const char* key, const char* bytes, int n);
int js_storage_lock(const char* name);
void js_storage_unlock();
int js_query_length();
void js_query_copy(char* out, int size);
int js_languages_length();
void js_languages_copy(char* out, int size);
int js_opened_pack_length();
int js_imported_records_length();
int js_address_item_length(const char* name);
void js_show_address_item(const char* name, const char* value);
void js_show_options(const char* used, const char* defaults, const char* choices);
void js_note(const char* text, int n);
void js_ended(int status);
void js_play_kept(const char* code);
void js_play_solved(int stage, int moves, int target);
void js_replay_ended(const char* stage, const char* pack_code);
void js_board_shown(int shown);
void js_announce(const char* text, int n);
}

namespace torikago::host::page {

double now_ms() {
  return js_now_ms();
}

void sleep_ms(double ms) {
  js_sleep_ms(ms);
}

void present(const std::uint8_t* rgba, int x, int y, int w, int h) {
  js_present(rgba, x, y, w, h);
}

bool hidden() {
  return js_hidden() != 0;
}

int audio_rate() {
  return js_audio_rate();
}

void audio_start(double latency_ms) {
  js_audio_start(latency_ms);
}

// The cast keeps every position exact up to 2^53 samples, which at 48,000 a second is thousands of
// years of sound.
double audio_queue(const float* samples, int n, std::int64_t at) {
  return js_audio_queue(samples, n, static_cast<double>(at));
}

void audio_sleep() {
  js_audio_sleep();
}

// Both sizes narrow to int for the call, so each block must stay below 2^31 bytes.
void hints_start(const std::uint8_t* catalogue, std::size_t n, const std::uint8_t* start,
                 std::size_t m) {
  js_hints_start(catalogue, static_cast<int>(n), start, static_cast<int>(m));
}

void hints_ask(const std::uint8_t* board, std::size_t n, int first_move) {
  js_hints_ask(board, static_cast<int>(n), first_move);
}

void hints_expect(const std::uint8_t* board, std::size_t n, int direction) {
  js_hints_expect(board, static_cast<int>(n), direction);
}

// `out` is a plain pointer despite the [3], so the compiler doesn't check its size: the caller
// must provide room for three ints. True says only that an answer came, and out[0] may still be
// -1.
bool hints_answer(int out[3]) {
  return js_hints_answer(out) != 0;
}

void hints_leave() {
  js_hints_leave();
}

void audio_stop() {
  js_audio_stop();
}

// A string_view need not end in a zero byte, so the length goes along with the pointer.
void console(std::string_view utf8) {
  js_console(utf8.data(), static_cast<int>(utf8.size()));
}

// Asks for the length first, then copies into a buffer of that size. `bytes` is changed only when
// the entry is present; an entry of length 0 is present and gives an empty string.
StoredEntry storage_get(const std::string& key, std::string& bytes) {
  const int n = js_storage_length(key.c_str());
  // Tested before the general negative case, which would otherwise report unavailable storage as a
  // missing entry.
  if (n == -2) return StoredEntry::Unavailable;
  if (n < 0) return StoredEntry::Missing;
  bytes.assign(static_cast<std::size_t>(n), '\0');
  // Exactly n bytes and no terminator: the string was sized to n just above.
  js_storage_copy(bytes.data(), n);
  return StoredEntry::Present;
}

// The key ends at its first zero byte, but the value is passed with its length and may hold zero
// bytes.
bool storage_set(const std::string& key, const std::string& bytes) {
  return js_storage_set(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
}

bool lock_storage(const std::string& name) {
  return js_storage_lock(name.c_str()) != 0;
}

void unlock_storage() {
  js_storage_unlock();
}

std::string query() {
  const int n = js_query_length();
  // One byte more than the text, because this copy is given the whole buffer size, terminator
  // included: "hints=on&lang=en" has 16 characters, so the buffer is 17 and is cut back to 16
  // below.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  js_query_copy(text.data(), n + 1);
  // Drops the extra byte, which would otherwise count as part of the string and spoil comparisons
  // and parsing.
  text.resize(static_cast<std::size_t>(n));
  return text;
}

std::string languages() {
  const int n = js_languages_length();
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  js_languages_copy(text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// Shared end of the two calls below. Their length call runs while the argument is evaluated, so it
// has already chosen the text that js_storage_copy delivers here. A negative n means there is none
// and leaves `bytes` alone.
bool take_session_entry(int n, std::string& bytes) {
  if (n < 0) return false;
  bytes.assign(static_cast<std::size_t>(n), '\0');
  js_storage_copy(bytes.data(), n);
  return true;
}

bool take_opened_pack(std::string& bytes) {
  return take_session_entry(js_opened_pack_length(), bytes);
}

bool take_imported_records(std::string& text) {
  return take_session_entry(js_imported_records_length(), text);
}

bool address_item(const std::string& name, std::string& value) {
  const int n = js_address_item_length(name.c_str());
  // Only a negative length means the name is absent; "#NAME" without a value gives 0, and so true
  // with an empty value.
  if (n < 0) return false;
  value.assign(static_cast<std::size_t>(n), '\0');
  js_storage_copy(value.data(), n);
  return true;
}

// Both strings cross as zero-terminated text, so neither may contain a zero byte.
void show_address_item(const std::string& name, const std::string& value) {
  js_show_address_item(name.c_str(), value.c_str());
}

void show_options(const std::string& used, const std::string& defaults,
                  const std::string& choices) {
  js_show_options(used.c_str(), defaults.c_str(), choices.c_str());
}

void note(std::string_view utf8) {
  js_note(utf8.data(), static_cast<int>(utf8.size()));
}

void ended(int status) {
  js_ended(status);
}

void play_kept(const std::string& code) {
  js_play_kept(code.c_str());
}

void play_solved(int stage, int moves, int target) {
  js_play_solved(stage, moves, target);
}

void board_shown(bool shown) {
  js_board_shown(shown ? 1 : 0);
}

void replay_ended(const std::string& stage, const std::string& pack_code) {
  js_replay_ended(stage.c_str(), pack_code.c_str());
}

void announce(std::string_view utf8) {
  js_announce(utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace torikago::host::page
