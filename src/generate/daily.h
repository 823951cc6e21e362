#pragma once
// The stage of the day: the same stage for every player on a date, with no server. Its
// seed is the UTC date written as the number YYYYMMDD; one stage, the target its fewest
// moves; the generator's work is bounded by a count of candidates, so every device that
// asks for a date makes the same stage. From a start date on its band follows the weekday
// (easier early in the week, harder at the weekend); before it, the band is medium under
// the first generator's rules, so every earlier date keeps its stage.

#include <optional>
#include <string>
#include <string_view>

#include "generate/generator.h"
#include "stages/pack.h"

namespace torikago::generate {

struct Date {
  int year = 2000;
  int month = 1;
  int day = 1;
};

// "YYYY-MM-DD" of a real calendar day from 2000 to 9999; empty for anything else.
std::optional<Date> parse_date(std::string_view text);
std::string date_text(const Date& d);

// Today's date in UTC, and the seconds until the next one begins.
Date utc_today();
long seconds_to_next_utc_day();

// The band of the day's stage by its weekday ("N-M"); none before the start date.
std::optional<std::string> weekday_band(const Date& d);

Request daily_request(const Date& d);

// The day's pack of one stage, named "Stage of the day YYYY-MM-DD". Should the band hold
// none within the bound, the same seed's first stage of any length is taken.
stages::Pack daily_pack(const Date& d);

// The name of the day's records file in the game's storage.
std::string daily_records_name(const Date& d);

}  // namespace torikago::generate
