#include "generate/daily.h"

#include <chrono>
#include <cstdio>

namespace torikago::generate {
namespace {

constexpr std::uint64_t kDailyCandidates = 4000;

// From this Monday on, the day's stage climbs with the week; every date before it keeps the
// stage it always had (and so every player's record of it).
constexpr Date kWeekdayStart{2027, 1, 11};

// Monday to Sunday: the fewest moves of the day's stage, easier early in the week and
// harder at the weekend, each band within the reach of the bounded work on a phone.
constexpr const char* kWeekdayBands[7] = {"8-14",  "11-17", "14-20", "17-23",
                                          "20-26", "23-30", "26-34"};

std::chrono::sys_days days_of(const Date& d) {
  return std::chrono::sys_days{std::chrono::year_month_day{
      std::chrono::year(d.year), std::chrono::month(static_cast<unsigned>(d.month)),
      std::chrono::day(static_cast<unsigned>(d.day))}};
}

}  // namespace

std::optional<std::string> weekday_band(const Date& d) {
  if (days_of(d) < days_of(kWeekdayStart)) return std::nullopt;
  return kWeekdayBands[std::chrono::weekday(days_of(d)).iso_encoding() - 1];
}

std::optional<Date> parse_date(std::string_view text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string s(text);
  // The %c must stay unfilled: a count of 3 means nothing follows the day.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  // sscanf also takes blanks and signs, so "2024- 3-09" gets this far and is refused here.
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const std::chrono::year_month_day day{std::chrono::year(y),
                                        std::chrono::month(static_cast<unsigned>(m)),
                                        std::chrono::day(static_cast<unsigned>(d))};
  // ok() knows month lengths and leap years: 2023-02-29 is refused, 2024-02-29 passes.
  if (!day.ok() || y < 2000) return std::nullopt;
  return Date{y, m, d};
}

std::string date_text(const Date& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

Date utc_today() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day ymd{today};
  return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

long seconds_to_next_utc_day() {
  const auto now = std::chrono::system_clock::now();
  const auto next = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
  // Rounding up means the wait never ends before the new day; at midnight exactly it gives 86400.
  return static_cast<long>(std::chrono::ceil<std::chrono::seconds>(next - now).count());
}

Request daily_request(const Date& d) {
  Request q;
  q.seed = static_cast<std::uint64_t>(d.year) * 10000 + static_cast<std::uint64_t>(d.month) * 100 +
           static_cast<std::uint64_t>(d.day);
  q.count = 1;
  q.threads = 1;
  q.most_candidates = kDailyCandidates;
  if (const std::optional<std::string> band = weekday_band(d)) {
    q.band = *parse_band(*band);
  } else {
    q.band = *parse_band("medium");
    q.rules = Rules::kFirst;
  }
  return q;
}

stages::Pack daily_pack(const Date& d) {
  Request q = daily_request(d);
  Generated g = generate(q);
  if (g.kept.empty()) {
    // Only the band changes, so the same seed is searched again with any solvable length and no
    // least dead-end share. If this finds nothing too, the pack stays empty.
    q.band = *parse_band("1-60");
    g = generate(q);
  }
  stages::Pack pack;
  for (Kept& k : g.kept) {
    k.stage.name = "Stage of the day " + date_text(d);
    pack.stages.push_back(std::move(k.stage));
  }
  return pack;
}

std::string daily_records_name(const Date& d) {
  return "stages/daily-" + date_text(d) + ".DTA";
}

}  // namespace torikago::generate
