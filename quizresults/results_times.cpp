#include "quizresults/results_times.h"

#include <charconv>

namespace {

bool digits_at(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

int number_at(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// "YYYY-MM-DD" at the start.
bool is_day(std::string_view text) {
    return digits_at(text, 0, 4) && text[4] == '-' && digits_at(text, 5, 2) && text[7] == '-' && digits_at(text, 8, 2);
}

// "YYYY-MM-DDTHH:MM:SS" at the start.
bool is_day_and_time(std::string_view text) {
    return is_day(text) && text.size() >= 19 && text[10] == 'T' && digits_at(text, 11, 2) && text[13] == ':' &&
           digits_at(text, 14, 2) && text[16] == ':' && digits_at(text, 17, 2);
}

// Days from 1970-01-01 of a day of the Gregorian calendar.
long long days_from_epoch(int year, int month, int day) {
    year -= month <= 2;
    long long era = (year >= 0 ? year : year - 399) / 400;
    long long year_of_era = year - era * 400;
    long long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// Seconds since the epoch in UTC of a journal time; false when it is not one.
bool utc_seconds(std::string_view text, long long& seconds) {
    if (!is_day_and_time(text) || text.size() != 25 || (text[19] != '+' && text[19] != '-') ||
        !digits_at(text, 20, 2) || text[22] != ':' || !digits_at(text, 23, 2))
        return false;
    long long local = days_from_epoch(number_at(text, 0, 4), number_at(text, 5, 2), number_at(text, 8, 2)) * 86400 +
                      number_at(text, 11, 2) * 3600 + number_at(text, 14, 2) * 60 + number_at(text, 17, 2);
    long long offset = number_at(text, 20, 2) * 3600 + number_at(text, 23, 2) * 60;
    seconds = text[19] == '+' ? local - offset : local + offset;
    return true;
}

}  // namespace

ShownTime shown_time_parts(std::string_view time) {
    if (time.size() < 16 || time[10] != 'T') return {time, {}};
    return {time.substr(0, 10), time.substr(11, 5)};
}

void add_shown_time(std::string& out, std::string_view time) {
    ShownTime shown = shown_time_parts(time);
    out += shown.day;
    if (shown.clock.empty()) return;
    out += ' ';
    out += shown.clock;
}

std::string shown_time(std::string_view time) {
    std::string shown;
    add_shown_time(shown, time);
    return shown;
}

std::string spreadsheet_time(std::string_view time) {
    if (!is_day_and_time(time)) return std::string(time);
    std::string shown(time.substr(0, 10));
    shown += ' ';
    shown += time.substr(11, 8);
    return shown;
}

long long seconds_between(std::string_view started, std::string_view finished) {
    long long from = 0, to = 0;
    if (!utc_seconds(started, from) || !utc_seconds(finished, to) || to < from) return -1;
    return to - from;
}

namespace {

char* put_two_digits(char* into, long long number) {
    *into++ = static_cast<char>('0' + number / 10);
    *into++ = static_cast<char>('0' + number % 10);
    return into;
}

}  // namespace

char* put_duration_text(char* into, long long seconds) {
    if (seconds < 0) return into;
    long long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0) {
        into = std::to_chars(into, into + 20, hours).ptr;
        *into++ = ':';
        into = put_two_digits(into, minutes);
    } else {
        into = std::to_chars(into, into + 20, minutes).ptr;
    }
    *into++ = ':';
    return put_two_digits(into, rest);
}

void add_duration_text(std::string& out, long long seconds) {
    char text[DURATION_TEXT_BYTES];
    out.append(text, put_duration_text(text, seconds));
}

std::string duration_text(long long seconds) {
    std::string text;
    add_duration_text(text, seconds);
    return text;
}

std::string time_bound(std::string_view typed) {
    if (!is_day(typed)) return {};
    if (typed.size() == 10) return std::string(typed);
    std::string bound(typed);
    if (bound[10] == ' ') bound[10] = 'T';
    bool minute = bound.size() == 16 && bound[10] == 'T' && digits_at(bound, 11, 2) && bound[13] == ':' &&
                  digits_at(bound, 14, 2);
    bool second = bound.size() == 19 && is_day_and_time(bound);
    return minute || second ? bound : std::string();
}

bool within(std::string_view time, std::string_view from, std::string_view to) {
    if (!from.empty() && time.substr(0, from.size()) < from) return false;
    if (!to.empty() && time.substr(0, to.size()) > to) return false;
    return true;
}
