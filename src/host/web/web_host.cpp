#include "host/web/web_host.h"

#include <algorithm>
#include <chrono>

#include "host/common/frame_gate.h"
#include "host/common/output_pace.h"
#include "host/common/player_language.h"
#include "host/web/catch_up_clock.h"
#include "host/web/frame_look.h"
#include "host/web/page_calls.h"
#include "host/web/page_settings.h"
#include "host/web/web_audio.h"
#include "host/web/web_storage.h"
#include "pc98/key_codes.h"
#include "pc98/local_time.h"
#include "pc98/machine.h"
#include "pc98/storage_scratch.h"

namespace torikago::host {

namespace {

using pc98::kMillisecond;
using pc98::Micros;

// Longest sleep between two looks at the program's state. Input wakes the sleep at once,
// so at the idle menu the page is woken about once a second.
constexpr Micros kMaxSleep = 1000 * kMillisecond;
// The page storage's entry of the language the player chose last.
constexpr const char* kLanguageKey = "torikago/language";
// The page's timers keep no shorter sleep than this (a shorter one is only a yield).
constexpr Micros kSleepFloor = 2 * kMillisecond;
// Rather than spin through a wait shorter than that, the program runs on ahead of real time
// by at most this much: nothing it draws is shown before its frame, and what it sounds is
// placed by its own times, so only the spinning goes.
constexpr Micros kMaxLead = 8 * kMillisecond;

WebHost* g_current = nullptr;

}  // namespace

struct WebHost::Page {
  explicit Page(WebHost& h) : host(h) {}

  pc98::Machine* machine() { return host.machine_; }
  Micros real_now() const { return static_cast<Micros>((page::now_ms() - start_ms) * 1000.0); }
  Micros now() const { return std::max(clock.at(real_now()), ahead); }
  void present_if_changed(Micros t, bool force);
  void wait(Micros deadline, bool until_key);
  void keep_going();
  std::array<int, 3> await_hint();

  WebHost& host;
  const double start_ms = page::now_ms();
  CatchUpClock clock;
  Micros ahead = 0;  // the clock's reading after a wait the program ran through ahead
  const std::chrono::system_clock::time_point wall_start = std::chrono::system_clock::now();
  bool open = false;
  bool waiting_for_key = false;
  WebAudio audio;
  WebStorage storage;
  bool watching = false;
  bool stored_change = false;   // another tab changed the game's files, not yet taken
  bool change_wake = false;     // and the key wait in progress has not returned for it
  bool answer_awaited = false;  // the helpers' answer to a question put without waiting is not in
  bool answer_wake = false;     // it came in, and the key wait it ended has not been told
  pc98::ScratchStorage scratch{storage};  // a watched replay's writes
  std::vector<std::uint32_t> frame;
  std::vector<std::uint8_t> rgba;
  FrameGate frames;      // when the canvas is drawn
  Micros last_turn = 0;  // when keep_going last gave the browser its turn
};

void WebHost::Page::present_if_changed(Micros t, bool force) {
  pc98::Machine* m = machine();
  if (m == nullptr || !open) return;
  if (!frames.due(*m, t, force)) return;
  // Only what changed since the frame on the canvas is composed and drawn.
  const pc98::ChangedArea::Boxes changed = frames.changed(*m);
  for (int i = 0; i < changed.count; ++i) {
    const pc98::ScreenBox& b = changed.box[i];
    m->compose(frame.data(), b);
    // The canvas takes bytes R, G, B, A.
    for (int y = b.top; y < b.bottom; ++y) {
      for (int x = b.left; x < b.right; ++x) {
        const auto at = static_cast<std::size_t>(y * pc98::kScreenWidth + x);
        const std::uint32_t c = frame[at];
        rgba[4 * at] = static_cast<std::uint8_t>(c >> 16);
        rgba[4 * at + 1] = static_cast<std::uint8_t>(c >> 8);
        rgba[4 * at + 2] = static_cast<std::uint8_t>(c);
        rgba[4 * at + 3] = 0xFF;
      }
    }
    page::present(rgba.data(), b.left, b.top, b.right - b.left, b.bottom - b.top);
  }
  frames.shown(*m, t);
}

void WebHost::Page::keep_going() {
  pc98::Machine* m = machine();
  if (m == nullptr || !open) return;
  const Micros t = now();
  audio.update(m->beeper, m->tone_sounding_or_due(), t, clock.lag_at(real_now()));
  m->beeper.trim_before(audio.taken());
  present_if_changed(t, false);
  // The browser gets its turn once a feed interval: the sound's timer, its input and the
  // canvas run meanwhile; the program's own clock is not moved.
  if (real_now() - last_turn >= WebAudio::kFeedInterval) {
    page::sleep_ms(0);
    last_turn = real_now();
  }
}

std::array<int, 3> WebHost::Page::await_hint() {
  std::array<int, 3> answer{};
  pc98::Machine* m = machine();
  // The helper's answer wakes the sleep; meanwhile the outputs go on as in a search.
  while (!page::hints_answer(answer.data())) {
    if (m != nullptr && open) {
      const Micros t = now();
      audio.update(m->beeper, m->tone_sounding_or_due(), t, clock.lag_at(real_now()));
      m->beeper.trim_before(audio.taken());
      present_if_changed(t, false);
    }
    page::sleep_ms(static_cast<double>(WebAudio::kFeedInterval) / 1000.0);
  }
  last_turn = real_now();
  return answer;
}

void WebHost::Page::wait(Micros deadline, bool until_key) {
  pc98::Machine* m = machine();
  waiting_for_key = until_key;
  const Micros entered = now();
  bool ended_by_deadline = false;
  for (;;) {
    Micros t = now();
    if (m != nullptr) {
      audio.update(m->beeper, m->tone_sounding_or_due(), t, clock.lag_at(real_now()));
      // The page is the record's only reader: what it has taken may go.
      m->beeper.trim_before(audio.taken());
    }
    // A change of the files, or the helpers' answer coming in, ends one key wait, for a
    // reader that asks about it.
    bool answer_came = false;
    if (int got[3]; until_key && answer_awaited && page::hints_answer(got)) {
      answer_awaited = false;
      answer_wake = answer_came = true;
    }
    if (until_key && m != nullptr &&
        (!m->keys.empty() || std::exchange(change_wake, false) || answer_came)) {
      present_if_changed(t, false);
      break;
    }
    ended_by_deadline = true;
    if (t >= deadline) break;
    if (presents_frame(t, deadline, frames.next_frame())) {
      present_if_changed(t, false);
      t = now();
      if (t >= deadline) break;
    }
    ended_by_deadline = false;
    Micros sleep = std::min(deadline - t, kMaxSleep);
    if (audio.active()) sleep = std::min(sleep, WebAudio::kFeedInterval);
    // A changed screen waits no longer than until this wait presents it.
    if (m != nullptr && open && frames.behind(*m)) {
      sleep = std::min(sleep, frame_look(t, deadline, frames.next_frame()) - t);
    }
    // A wait that ends within kMaxLead of real time is run through at once; beyond that
    // the program sleeps until real time reaches its end, so short waits are slept in
    // batches instead of one wake each.
    const Micros lead = t + sleep - clock.at(real_now());
    if (lead <= kMaxLead) {
      ahead = t + sleep;
      continue;
    }
    sleep = std::max(lead, kSleepFloor);
    page::sleep_ms(static_cast<double>(sleep) / 1000.0);
  }
  // A wait that ended past its deadline was woken late by the browser (its timers, its
  // other work); lateness that the program brought in itself is not the wait's.
  if (ended_by_deadline) clock.woke(std::max(deadline, entered), real_now());
  waiting_for_key = false;
}

WebHost::WebHost() : page_(std::make_unique<Page>(*this)) {
  g_current = this;
}

WebHost::~WebHost() {
  page_->audio.close();
  if (g_current == this) g_current = nullptr;
}

WebHost* WebHost::current() {
  return g_current;
}

std::string WebHost::open_display() {
  const auto pixels = static_cast<std::size_t>(pc98::kScreenWidth) * pc98::kScreenHeight;
  page_->frame.assign(pixels, 0);
  page_->rgba.assign(4 * pixels, 0);
  page_->open = true;
  if (!page_->storage.persistent()) {
    page::note("This browser keeps no storage for this page: records last until it is closed.");
  }
  return "";
}

void WebHost::close_display() {
  page_->present_if_changed(page_->now(), true);
  page_->audio.sleep();
  page_->open = false;
}

pc98::Micros WebHost::now() const {
  return page_->now();
}

void WebHost::wait(pc98::Micros deadline, bool until_key) {
  page_->wait(deadline, until_key);
}

void WebHost::keep_going() {
  page_->keep_going();
}

void WebHost::hints_start(std::span<const std::uint8_t> catalogue,
                          std::span<const std::uint8_t> start) {
  page::hints_start(catalogue.data(), catalogue.size(), start.data(), start.size());
}

void WebHost::hints_pose(std::span<const std::uint8_t> board, int first_move) {
  page::hints_ask(board.data(), board.size(), first_move);
  page_->answer_awaited = true;
  page_->answer_wake = false;
}

bool WebHost::hints_answer_in(std::array<int, 3>& answer) {
  if (!page::hints_answer(answer.data())) return false;
  page_->answer_awaited = false;
  return true;
}

std::array<int, 3> WebHost::hints_await() {
  page_->answer_awaited = false;
  return page_->await_hint();
}

bool WebHost::take_answer_in() {
  return std::exchange(page_->answer_wake, false);
}

void WebHost::hints_expect(std::span<const std::uint8_t> board, int direction) {
  page::hints_expect(board.data(), board.size(), direction);
}

void WebHost::hints_leave() {
  page::hints_leave();
  page_->answer_awaited = page_->answer_wake = false;
}

pc98::TimeOfDay WebHost::time_of_day(pc98::Micros t) const {
  return pc98::local_time_of_day(page_->wall_start + std::chrono::microseconds(t));
}

void WebHost::console_written(std::string_view utf8) {
  // Without a canvas the player would see nothing: the texts go to the page.
  if (!page_->open) page::console(utf8);
}

void WebHost::stored_changed() {
  // A watched replay reads and writes its own copy of the files.
  if (!page_->watching) page_->stored_change = page_->change_wake = true;
}

bool WebHost::take_stored_change() {
  return std::exchange(page_->stored_change, false);
}

pc98::Storage& WebHost::storage() {
  if (page_->watching) return page_->scratch;
  return page_->storage;
}

void WebHost::type(std::uint8_t key) {
  if (machine_ == nullptr) return;
  typed_.push_back(key);
  if (!watching_) {
    machine_->keys.push(key);
    return;
  }
  // Over, the replay takes no more keys: the page's buttons say what comes next.
  if (replay_over_) return;
  pc98::KeyPlayback& p = machine_->playback;
  const Micros t = now();
  if (key == pc98::kKeySpace) {
    if (p.paused()) {
      p.go_on(t);
      page::note("Watching the replay.");
    } else {
      p.pause(t);
      page::note("The replay is paused: Space goes on, . steps one key.");
    }
  } else if (key == '.') {
    p.step(t, machine_->keys);
  } else if (key == pc98::kKeyEsc) {
    p.pause(t);
    end_replay();
  }
}

void WebHost::watch_replay(std::string stage, std::string pack_code) {
  watching_ = true;
  page_->watching = true;
  replay_stage_ = std::move(stage);
  replay_pack_ = std::move(pack_code);
}

void WebHost::end_replay() {
  replay_over_ = true;
  page::replay_ended(replay_stage_, replay_pack_);
}

void WebHost::play_kept(const std::string& code) {
  page::play_kept(code);
}

void WebHost::play_solved(int stage, int moves, int target) {
  page::play_solved(stage, moves, target);
}

std::vector<std::pair<std::string, std::string>> WebHost::page_settings() const {
  return split_settings(page::query());
}

std::string WebHost::player_language() const {
  std::string kept;
  if (page::storage_get(kLanguageKey, kept) == page::StoredEntry::Present &&
      game_language_of(kept) != nullptr && kept.size() == 2) {
    return kept;
  }
  return page_language(page::languages());
}

void WebHost::keep_language(const std::string& lang) {
  std::string kept;
  if (page::storage_get(kLanguageKey, kept) == page::StoredEntry::Present && kept == lang) return;
  page::storage_set(kLanguageKey, lang);
}

bool WebHost::take_opened_pack(std::string& bytes) const {
  return page::take_opened_pack(bytes);
}

bool WebHost::take_imported_records(std::string& text) const {
  return page::take_imported_records(text);
}

bool WebHost::address_item(const std::string& name, std::string& value) const {
  return page::address_item(name, value);
}

void WebHost::show_address_item(const std::string& name, const std::string& value) {
  page::show_address_item(name, value);
}

namespace {

// "name=value&...": the values are the game's own words and numbers, which need no escape.
std::string query_of(const std::vector<std::pair<std::string, std::string>>& items) {
  std::string query;
  for (const auto& [name, value] : items) {
    if (!query.empty()) query += '&';
    query.append(name).append("=").append(value);
  }
  return query;
}

}  // namespace

void WebHost::show_options(const Settings& used, const Settings& defaults,
                           const Settings& choices) {
  page::show_options(query_of(used), query_of(defaults), query_of(choices));
}

void WebHost::note(std::string_view utf8) {
  page::note(utf8);
}

void WebHost::program_ended(int status) {
  page::ended(status);
}

void WebHost::reading_key() {
  if (machine_ == nullptr) return;
  if (watching_ && !replay_over_ && machine_->playback.done()) end_replay();
  std::vector<std::string> lines;
  const std::string text = machine_->text.dump();
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::string news;
  const RowsWords instead = std::exchange(rows_words_, {});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (row >= instead.first && row <= instead.last) {
      if (row == instead.first && !instead.words.empty()) {
        news += (news.empty() ? "" : "\n") + instead.words;
      }
      continue;
    }
    if (i < said_.size() && said_[i] == lines[i]) continue;
    const std::size_t first = lines[i].find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!news.empty()) news += "\n";
    // Spaces that lay the screen out say nothing: one between words.
    for (std::size_t c = first; c < lines[i].size(); ++c) {
      if (lines[i][c] != ' ' || lines[i][c - 1] != ' ') news += lines[i][c];
    }
  }
  said_ = std::move(lines);
  if (!spoken_.empty()) news += (news.empty() ? "" : "\n") + std::exchange(spoken_, {});
  if (!news.empty()) page::announce(news);
}

void WebHost::board_spoken(std::string_view utf8) {
  const bool was = board_shown();
  board_words_ = utf8;
  if (board_shown() != was) page::board_shown(board_shown());
}

void WebHost::rows_spoken(int first, int last, std::string_view utf8) {
  rows_words_ = {first, last, std::string(utf8)};
  table_words_ = utf8;
}

void WebHost::read_board() {
  const std::string& words = board_words_.empty() ? table_words_ : board_words_;
  if (!words.empty()) page::announce(words);
}

bool WebHost::at_rest() const {
  return machine_ != nullptr && page_->waiting_for_key && machine_->keys.empty() &&
         !page_->frames.behind(*machine_) && !page_->answer_awaited;
}

}  // namespace torikago::host
