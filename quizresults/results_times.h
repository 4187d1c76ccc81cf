#pragma once
// The journal's times (ISO 8601 with the offset: 2026-12-23T14:05:09+02:00) as the
// report shows, subtracts and chooses them.
#include <string>
#include <string_view>

// "2026-12-23 14:05" from "2026-12-23T14:05:09+02:00"; the text itself if it is not such.
std::string shown_time(std::string_view time);
void add_shown_time(std::string& out, std::string_view time);  // the same, added to `out`
// The same in its parts, shown with a blank between them: the day and the time of day,
// or the text itself and no time of day.
struct ShownTime {
    std::string_view day;
    std::string_view clock;
};
ShownTime shown_time_parts(std::string_view time);
// "2026-12-23 14:05:09", as the office suites read a date and time; the text itself if
// it is not such.
std::string spreadsheet_time(std::string_view time);

// Seconds from `started` to `finished`, both as the journal writes them; -1 when either
// is not such a time or the finish comes first.
long long seconds_between(std::string_view started, std::string_view finished);
// "12:05" (minutes and seconds), "1:02:03" past an hour; "" for -1.
std::string duration_text(long long seconds);
void add_duration_text(std::string& out, long long seconds);  // the same, added to `out`
constexpr std::size_t DURATION_TEXT_BYTES = 32;
char* put_duration_text(char* into, long long seconds);  // the same, at most DURATION_TEXT_BYTES

// A bound of --from or --to as the journal writes times, a day ("2026-12-23") or a day
// and a time ("2026-12-23T14:05", "2026-12-23 14:05", with or without seconds), in the
// journal's own form; empty when `typed` is neither.
std::string time_bound(std::string_view typed);
// Whether `time` lies within the bounds (empty: none), each bound taking the whole of
// the day or minute it names.
bool within(std::string_view time, std::string_view from, std::string_view to);
