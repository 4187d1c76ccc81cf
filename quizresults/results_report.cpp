#include "quizresults/results_report.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <tuple>

#include "console/code_page.h"
#include "quizresults/results_names.h"
#include "quizresults/results_times.h"

namespace {

// The tests of one student that count under the choice, by their places in `rows`.
void count_attempts(std::vector<ReportRow>& rows, AttemptChoice choice) {
    std::unordered_map<std::string, std::vector<std::size_t>> by_student;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].counted = false;
        if (rows[i].duplicate_of.empty()) by_student[name_key(rows[i].name)].push_back(i);
    }
    for (auto& [key, places] : by_student) {
        // A line the journal lacks is older than the journal: it sorts first.
        std::stable_sort(places.begin(), places.end(),
                         [&](std::size_t a, std::size_t b) { return rows[a].finished < rows[b].finished; });
        if (choice == AttemptChoice::ALL) {
            for (std::size_t i : places) rows[i].counted = true;
        } else if (choice == AttemptChoice::FIRST) {
            rows[places.front()].counted = true;
        } else if (choice == AttemptChoice::LAST) {
            rows[places.back()].counted = true;
        } else {
            std::size_t best = places.front();
            for (std::size_t i : places)
                if (rows[i].grade_tenths > rows[best].grade_tenths) best = i;
            rows[best].counted = true;
        }
    }
}

// A folder copied twice holds the same tests: each is counted once, where first found.
// The rows are sorted by what makes a test the same, so that no key is built for each.
void mark_duplicates(std::vector<ReportRow>& rows) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].finished.empty()) order.push_back(i);
    auto key = [&rows](std::size_t i) {
        const ReportRow& row = rows[i];
        return std::tie(row.finished, row.grade_tenths, row.name, row.program);  // the likeliest to differ first
    };
    std::stable_sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
    for (std::size_t k = 1, first = order.empty() ? 0 : order[0]; k < order.size(); ++k) {
        if (key(order[k]) == key(first)) rows[order[k]].duplicate_of = rows[first].folder;
        else first = order[k];
    }
}

template <typename Item>
bool chosen(const Item& item, std::string_view time, const ReportChoices& choices) {
    if (!choices.student.empty() && loose_name_key(item.name) != loose_name_key(choices.student)) return false;
    if (choices.from.empty() && choices.to.empty()) return true;
    return !time.empty() && within(time, choices.from, choices.to);
}

// A matched test's text goes to its row, and the test keeps none.
template <typename Text>
void take_text(Text& into, Text& from) {
    into = std::move(from);
    from = Text();
}

}  // namespace

// Each log line, from the last, takes the latest journal test before the one the line
// after it took with its name (as the log keeps it) and grade. The tests of each name
// and grade stand in an index in their order, so that a line finds its test by one
// search whatever the journal holds, a journal of another log included.
template <typename Tests>
std::vector<ReportRow> match_journal(std::vector<LogEntry> entries, Tests& tests, std::size_t log,
                                     const std::string& folder) {
    // By the hash of the name and grade, then in the journal's order; a hash shared by
    // another name is told apart by the names themselves.
    auto hash_of = [](std::string_view name, int grade_tenths) {
        return std::hash<std::string_view>()(name) * 131 + static_cast<std::size_t>(grade_tenths);
    };
    std::vector<std::pair<std::size_t, std::size_t>> index;  // hash, test
    index.reserve(tests.size());
    for (std::size_t j = 0; j < tests.size(); ++j)
        index.emplace_back(hash_of(logged_part(tests[j].name), tests[j].grade_tenths), j);
    std::sort(index.begin(), index.end());
    std::vector<ReportRow> rows(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ReportRow& row = rows[i];
        row.log = log;
        row.folder = folder;
        row.name = utf8_of_code_page(entries[i].name);
        row.grade_tenths = entries[i].grade_tenths;
        row.seconds = -1;
    }
    entries = {};  // the rows hold all that the lines said
    std::size_t next_test = tests.size();  // tests before it are not matched yet
    for (std::size_t i = rows.size(); i-- > 0;) {
        ReportRow& row = rows[i];
        std::size_t hash = hash_of(row.name, row.grade_tenths);
        auto at = std::lower_bound(index.begin(), index.end(), std::pair{hash, next_test});
        std::size_t j = tests.size();
        while (at != index.begin() && std::prev(at)->first == hash) {
            --at;
            const JournalTest& candidate = tests[at->second];
            if (candidate.grade_tenths == row.grade_tenths && logged_part(candidate.name) == row.name) {
                j = at->second;
                break;
            }
        }
        if (j == tests.size()) continue;
        JournalTest& test = tests[j];
        row.seconds = seconds_between(test.started, test.finished);
        take_text(row.finished, test.finished);
        take_text(row.started, test.started);
        take_text(row.program, test.program);
        take_text(row.name, test.name);  // with the blanks the log could not keep
        row.test = &test;
        next_test = j;
    }
    return rows;
}

template std::vector<ReportRow> match_journal(std::vector<LogEntry>, std::vector<JournalTest>&, std::size_t,
                                              const std::string&);
template std::vector<ReportRow> match_journal(std::vector<LogEntry>, std::deque<JournalTest>&,
                                              std::size_t, const std::string&);

std::vector<BrokenOff> broken_off_tests(const JournalText& journal, const std::string& folder) {
    // The starts by the hash of their program, name and time, each compared whole with
    // the finished tests of that hash: no key of its own is kept for a year's tests.
    auto hash_of = [](std::string_view program, std::string_view name, std::string_view started) {
        std::hash<std::string_view> hash;
        return (hash(program) * 31 + hash(name)) * 31 + hash(started);
    };
    std::unordered_multimap<std::size_t, std::size_t> starts_of;
    for (std::size_t s = 0; s < journal.starts.size(); ++s) {
        const JournalStart& start = journal.starts[s];
        starts_of.emplace(hash_of(start.program, start.name, start.started), s);
    }
    std::vector<bool> finished(journal.starts.size(), false);
    for (const JournalTest& test : journal.tests) {
        if (test.started.empty()) continue;
        auto [from, to] = starts_of.equal_range(hash_of(test.program, test.name, test.started));
        for (auto at = from; at != to; ++at) {
            const JournalStart& start = journal.starts[at->second];
            if (start.program == test.program && start.name == test.name && start.started == test.started)
                finished[at->second] = true;
        }
    }
    std::vector<BrokenOff> broken;
    for (std::size_t s = 0; s < journal.starts.size(); ++s) {
        const JournalStart& start = journal.starts[s];
        if (!finished[s]) broken.push_back({folder, start.started.str(), start.program.str(), start.name.str()});
    }
    return broken;
}

void choose_and_count(SubjectReport& report, const ReportChoices& choices) {
    std::erase_if(report.rows, [&](const ReportRow& row) { return !chosen(row, row.finished, choices); });
    std::erase_if(report.broken_off, [&](const BrokenOff& b) { return !chosen(b, b.started, choices); });
    mark_duplicates(report.rows);
    count_attempts(report.rows, choices.attempts);
    std::vector<int> grades;
    std::vector<const JournalTest*> tests;
    for (const ReportRow& row : report.rows) {
        if (!row.counted) continue;
        grades.push_back(row.grade_tenths);
        if (row.test != nullptr) tests.push_back(row.test);
    }
    report.summary = summarize_grades(grades);
    report.reliability = test_reliability(tests);
    report.items = analyse_items(tests);
}

std::string item_marks(const ItemStats& item) {
    if (!item.enough_asked()) return ".";
    std::string marks;
    if (item.wrong_answer_preferred()) marks += "R";
    if (item.has_discrimination && item.discrimination < 0.0) marks += "D";
    return marks;
}


std::string decimal_text(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent_text(double share) { return decimal_text(100.0 * share, 0) + "%"; }

std::string attempts_text(AttemptChoice choice) {
    switch (choice) {
    case AttemptChoice::FIRST: return "primul test al fiecărui student";
    case AttemptChoice::BEST: return "cel mai bun test al fiecărui student";
    case AttemptChoice::LAST: return "ultimul test al fiecărui student";
    case AttemptChoice::ALL: break;
    }
    return "toate testele";
}

// Each name's number first, and the students made at once: a year's students, when each
// name is met once, would otherwise be copied over and over as the list grew.
std::vector<StudentTests> students_of(const SubjectReport& report) {
    std::vector<uint32_t> numbers;
    numbers.reserve(report.rows.size() + report.broken_off.size());
    std::size_t count = 0;
    {
        std::unordered_map<std::string, uint32_t> place;
        auto number = [&](std::string_view name) {
            numbers.push_back(place.try_emplace(name_key(name), static_cast<uint32_t>(place.size())).first->second);
        };
        for (const ReportRow& row : report.rows) number(row.name);
        for (const BrokenOff& broken : report.broken_off) number(broken.name);
        count = place.size();
    }
    std::vector<StudentTests> students(count);
    std::vector<bool> named(count, false);
    auto student = [&](std::size_t at, std::string_view name) -> StudentTests& {
        StudentTests& s = students[numbers[at]];
        if (!named[numbers[at]]) s.name = std::string(name);
        named[numbers[at]] = true;
        return s;
    };
    std::size_t at = 0;
    for (const ReportRow& row : report.rows) student(at++, row.name).rows.push_back(&row);
    for (const BrokenOff& broken : report.broken_off) student(at++, broken.name).broken_off.push_back(&broken);
    return students;
}

std::string_view outcome_words(Outcome outcome) {
    switch (outcome) {
    case OUTCOME_CORRECT: return "corect";
    case OUTCOME_WRONG: return "greșit";
    case OUTCOME_LATE_CORRECT: return "corect, târziu";
    case OUTCOME_LATE_WRONG: return "greșit, târziu";
    case OUTCOME_EXPIRED:
    case OUTCOME_COUNT: break;
    }
    return "expirat";
}

std::string_view stored_answer(const RecordTexts& texts, int answer) {
    if (answer < 1 || answer > 3) return {};
    return texts.answers[static_cast<std::size_t>(answer)];
}

std::string answer_text(const RecordTexts& texts, int answer) {
    if (std::string_view stored = stored_answer(texts, answer); !stored.empty()) return std::string(stored);
    return "răspunsul " + std::to_string(answer) + " din bancă";
}
