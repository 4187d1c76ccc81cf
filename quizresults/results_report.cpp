#include "quizresults/results_report.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "console/code_page.h"
#include "quizresults/hashed_index.h"
#include "quizresults/results_names.h"
#include "quizresults/results_times.h"

namespace {

// Whether `later` (further on in the rows) takes the place of the student's test chosen
// so far. The choice is the one the student's tests ordered by their end would give, the
// rows' own order keeping ties: a line the journal lacks is older than the journal, and
// its empty time comes first.
bool takes_place(const ReportRow& later, const ReportRow& chosen, AttemptChoice choice) {
    switch (choice) {
    case AttemptChoice::FIRST: return later.finished < chosen.finished;
    case AttemptChoice::LAST: return !(later.finished < chosen.finished);
    case AttemptChoice::BEST:
        return later.grade_tenths > chosen.grade_tenths ||
               (later.grade_tenths == chosen.grade_tenths && later.finished < chosen.finished);
    case AttemptChoice::ALL: break;
    }
    return false;
}

// The tests of one student that count under the choice: every one, or one a student
// found in a single pass.
void count_attempts(std::vector<ReportRow>& rows, AttemptChoice choice) {
    for (ReportRow& row : rows) row.counted = choice == AttemptChoice::ALL && row.duplicate_of.empty();
    if (choice == AttemptChoice::ALL) return;
    NameNumbers students;
    std::vector<uint32_t> chosen_row;  // by student
    for (uint32_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].duplicate_of.empty()) continue;
        uint32_t student = students.of(rows[i].name);
        if (student == chosen_row.size()) chosen_row.push_back(i);
        else if (takes_place(rows[i], rows[chosen_row[student]], choice)) chosen_row[student] = i;
    }
    for (uint32_t i : chosen_row) rows[i].counted = true;
}

// A folder copied twice holds the same tests: each is counted once, where first found.
void mark_duplicates(std::vector<ReportRow>& rows) {
    auto same = [](const ReportRow& a, const ReportRow& b) {
        return a.finished == b.finished && a.grade_tenths == b.grade_tenths && a.name == b.name &&
               a.program == b.program;
    };
    HashedIndex first_of(rows.size());
    for (uint32_t i = 0; i < rows.size(); ++i) {
        ReportRow& row = rows[i];
        if (row.finished.empty()) continue;
        uint64_t hash =
            text_hash(row.program, text_hash(row.name, text_hash(row.finished, static_cast<uint64_t>(row.grade_tenths))));
        uint32_t first = first_of.find(hash, [&](uint32_t f) { return same(rows[f], row); });
        if (first == HashedIndex::NONE) first_of.add(hash, i);
        else row.duplicate_of = rows[first].folder;
    }
}

// Whether the item is of the student chosen (`wanted`: the loose key of that name) and
// within the dates chosen.
template <typename Item>
bool chosen(const Item& item, std::string_view time, const ReportChoices& choices, const std::string& wanted) {
    if (!choices.student.empty() && loose_name_key(item.name) != wanted) return false;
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
// and grade are chained from the latest back, and a chain's head only moves back past
// the tests no line can take any more: a line finds its test in time that does not grow
// with the journal, a journal of another log included.
template <typename Tests>
std::vector<ReportRow> match_journal(std::vector<LogEntry> entries, Tests& tests, std::size_t log,
                                     const std::string& folder) {
    constexpr uint32_t NONE = HashedIndex::NONE;
    auto hash_of = [](std::string_view name, int grade_tenths) {
        return text_hash(name, static_cast<uint64_t>(grade_tenths));
    };
    // A chain is known by its first test's name (as the log keeps it) and grade.
    struct Chain {
        uint32_t first;
        uint32_t name_size;
        uint32_t latest;  // the latest test a line may still take; NONE when none
    };
    std::vector<Chain> chains;
    chains.reserve(tests.size());
    auto is_of = [&tests](const Chain& chain, std::string_view name, int grade_tenths) {
        const JournalTest& first = tests[chain.first];
        return first.grade_tenths == grade_tenths && first.name.view().substr(0, chain.name_size) == name;
    };
    std::vector<uint32_t> earlier(tests.size(), NONE);  // by test: the one before it in its chain
    HashedIndex chain_of(tests.size());
    for (uint32_t j = 0; j < tests.size(); ++j) {
        std::string_view name = logged_part(tests[j].name);
        int grade = tests[j].grade_tenths;
        uint64_t hash = hash_of(name, grade);
        uint32_t c = chain_of.find(hash, [&](uint32_t k) { return is_of(chains[k], name, grade); });
        if (c == NONE) {
            chain_of.add(hash, static_cast<uint32_t>(chains.size()));
            chains.push_back({j, static_cast<uint32_t>(name.size()), j});
        } else {
            earlier[j] = chains[c].latest;
            chains[c].latest = j;
        }
    }
    std::vector<ReportRow> rows(entries.size());
    // Each line's chain is found while the tests still hold the names the chains are known by.
    std::vector<uint32_t> chain_of_row(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ReportRow& row = rows[i];
        row.log = log;
        row.folder = folder;
        row.name = utf8_of_code_page(entries[i].name);
        row.grade_tenths = entries[i].grade_tenths;
        row.seconds = -1;
        std::string_view name = row.name;
        chain_of_row[i] = chain_of.find(hash_of(name, row.grade_tenths),
                                        [&](uint32_t k) { return is_of(chains[k], name, row.grade_tenths); });
    }
    entries = {};  // the rows hold all that the lines said
    uint32_t next_test = static_cast<uint32_t>(tests.size());  // tests before it are not matched yet
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (chain_of_row[i] == NONE) continue;
        uint32_t& j = chains[chain_of_row[i]].latest;
        while (j != NONE && j >= next_test) j = earlier[j];
        if (j == NONE) continue;
        ReportRow& row = rows[i];
        JournalTest& test = tests[j];
        row.seconds = seconds_between(test.started, test.finished);
        take_text(row.finished, test.finished);
        take_text(row.started, test.started);
        take_text(row.program, test.program);
        take_text(row.name, test.name);  // with the blanks the log could not keep
        row.test = &test;
        next_test = j;
        j = earlier[j];
    }
    return rows;
}

template std::vector<ReportRow> match_journal(std::vector<LogEntry>, std::vector<JournalTest>&, std::size_t,
                                              const std::string&);
template std::vector<ReportRow> match_journal(std::vector<LogEntry>, std::deque<JournalTest>&,
                                              std::size_t, const std::string&);

std::vector<BrokenOff> broken_off_tests(const JournalText& journal, const std::string& folder) {
    // Starts alike (the same program, name and time) are one: a test finishes all of them.
    auto hash_of = [](const auto& row) {
        return text_hash(row.started, text_hash(row.name, text_hash(row.program)));
    };
    auto same = [](const auto& a, const auto& b) {
        return a.started == b.started && a.name == b.name && a.program == b.program;
    };
    const std::deque<JournalStart>& starts = journal.starts;
    std::vector<uint32_t> first_alike;
    first_alike.reserve(starts.size());
    HashedIndex firsts(starts.size());
    for (const JournalStart& start : starts) {
        uint64_t hash = hash_of(start);
        uint32_t first = firsts.find(hash, [&](uint32_t f) { return same(starts[f], start); });
        if (first == HashedIndex::NONE) firsts.add(hash, first = static_cast<uint32_t>(first_alike.size()));
        first_alike.push_back(first);
    }
    std::vector<bool> finished(starts.size(), false);  // by the first of the starts alike
    for (const JournalTest& test : journal.tests) {
        if (test.started.empty()) continue;
        uint32_t first = firsts.find(hash_of(test), [&](uint32_t f) { return same(starts[f], test); });
        if (first != HashedIndex::NONE) finished[first] = true;
    }
    std::vector<BrokenOff> broken;
    std::size_t s = 0;
    for (const JournalStart& start : starts)
        if (!finished[first_alike[s++]]) broken.push_back({folder, start.started.str(), start.program.str(), start.name.str()});
    return broken;
}

void choose_and_count(SubjectReport& report, const ReportChoices& choices) {
    std::string wanted = loose_name_key(choices.student);
    std::erase_if(report.rows, [&](const ReportRow& row) { return !chosen(row, row.finished, choices, wanted); });
    std::erase_if(report.broken_off, [&](const BrokenOff& b) { return !chosen(b, b.started, choices, wanted); });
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
        NameNumbers students;
        for (const ReportRow& row : report.rows) numbers.push_back(students.of(row.name));
        for (const BrokenOff& broken : report.broken_off) numbers.push_back(students.of(broken.name));
        count = students.size();
    }
    std::vector<StudentTests> students(count);
    {
        // Each student's lists made at their size, not grown test by test.
        std::vector<uint32_t> rows(count, 0), broken_off(count, 0);
        for (std::size_t at = 0; at < numbers.size(); ++at) ++(at < report.rows.size() ? rows : broken_off)[numbers[at]];
        for (std::size_t s = 0; s < count; ++s) {
            students[s].rows.reserve(rows[s]);
            students[s].broken_off.reserve(broken_off[s]);
        }
    }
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
