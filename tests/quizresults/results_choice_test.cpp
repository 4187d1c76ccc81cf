// Which tests count: by date, by student, by attempt, and a folder copied twice; and
// the names and times that the choices compare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quizresults/results_names.h"
#include "quizresults/results_report.h"
#include "quizresults/results_times.h"

namespace {

ReportRow row_of(const std::string& folder, const std::string& finished, const std::string& name, int grade_tenths) {
    ReportRow row{};
    row.folder = folder;
    row.finished = finished;
    row.program = "quiz_isdncid";
    row.name = name;
    row.grade_tenths = grade_tenths;
    // No duration, the same -1 that seconds_between gives when it cannot measure one.
    row.seconds = -1;
    return row;
}

// Ana three times (in time order 6.0, 9.0, 7.5; her names differ in case and blanks),
// Ion once; pc2 holds a copy of Ion's test.
SubjectReport class_of_two() {
    SubjectReport report;
    // The 11:00 row stands before the 10:00 one, so a choice made by position instead of by time
    // would pick the wrong row for LAST.
    report.rows = {
        row_of("pc1", "2026-12-23T09:00:00+02:00", "Ana", 60),
        row_of("pc1", "2026-12-23T11:00:00+02:00", "ana ", 75),
        row_of("pc1", "2026-12-23T10:00:00+02:00", "ANA", 90),
        row_of("pc1", "2026-12-23T10:30:00+02:00", "Ion", 50),
        row_of("pc2", "2026-12-23T10:30:00+02:00", "Ion", 50),
    };
    return report;
}

std::vector<bool> counted(const SubjectReport& report) {
    std::vector<bool> flags;
    for (const ReportRow& row : report.rows) flags.push_back(row.counted);
    return flags;
}

TEST(ResultsChoice, AttemptsCountedPerStudent) {
    const struct {
        AttemptChoice choice;
        std::vector<bool> counted;
        double mean;
    } cases[] = {
        {AttemptChoice::ALL, {true, true, true, true, false}, 6.875},
        {AttemptChoice::FIRST, {true, false, false, true, false}, 5.5},
        {AttemptChoice::BEST, {false, false, true, true, false}, 7.0},
        {AttemptChoice::LAST, {false, true, false, true, false}, 6.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(attempts_text(c.choice));
        // Built anew for each case, since choose_and_count changes the report it is given.
        SubjectReport report = class_of_two();
        choose_and_count(report, {"", "", "", c.choice});
        EXPECT_EQ(counted(report), c.counted);
        EXPECT_DOUBLE_EQ(report.summary.mean, c.mean);
        EXPECT_EQ(report.rows[4].duplicate_of, "pc1") << "the copy is named, and never counted";
    }
}

// Ties in the time ordered by: lines older than the journal (no time) come first in the
// rows' order; the last of two that ended together is the later row; of two best grades
// the earlier test counts, wherever its row stands.
TEST(ResultsChoice, AttemptTiesFollowTimeThenRows) {
    // FIRST takes row 1, the earlier of the two rows without a time. LAST takes row 4, which ties
    // with row 0 at 11:00. BEST takes row 2, whose 8.0 at 09:00 precedes the equal 8.0 of row 0.
    const struct {
        AttemptChoice choice;
        std::vector<bool> counted;
    } cases[] = {
        {AttemptChoice::FIRST, {false, true, false, false, false}},
        {AttemptChoice::LAST, {false, false, false, false, true}},
        {AttemptChoice::BEST, {false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(attempts_text(c.choice));
        SubjectReport report;
        report.rows = {
            row_of("pc1", "2026-12-23T11:00:00+02:00", "Ana", 80),
            row_of("pc1", "", "Ana", 50),
            row_of("pc1", "2026-12-23T09:00:00+02:00", "Ana", 80),
            row_of("pc1", "", "Ana", 40),
            row_of("pc1", "2026-12-23T11:00:00+02:00", "Ana", 60),
        };
        choose_and_count(report, {"", "", "", c.choice});
        EXPECT_EQ(counted(report), c.counted);
    }
}

TEST(ResultsChoice, DatesAndStudentChooseTheRows) {
    SubjectReport report = class_of_two();
    report.rows.push_back(row_of("pc1", "", "Ana", 100));  // a line older than the journal
    report.broken_off = {{"pc1", "2026-12-23T12:00:00+02:00", "quiz_isdncid", "Ion"}};
    // Both bounds are inclusive: the 10:00 row and the two 10:30 rows stay, the copy among them,
    // since a duplicate is uncounted but not removed. A row without a time cannot meet a bound and
    // goes, as does the broken-off test started at 12:00.
    choose_and_count(report, {"2026-12-23T10:00", "2026-12-23T10:30", "", AttemptChoice::ALL});
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(report.rows[0].grade_tenths, 90);
    EXPECT_TRUE(report.broken_off.empty());

    SubjectReport ana = class_of_two();
    // Choosing a student is looser than grouping attempts: the accent, the case and the outer
    // blank are all ignored, so this finds the three spellings of Ana and drops Ion's rows.
    choose_and_count(ana, {"", "", " ÁNA", AttemptChoice::ALL});
    EXPECT_EQ(ana.rows.size(), 3u);
}

TEST(ResultsChoice, NamesAlikeWithoutCaseBlanksOrDiacritics) {
    EXPECT_EQ(name_key("  Ştefan Pop "), name_key("ŞTEFAN POP"));
    EXPECT_NE(name_key("Ştefan"), name_key("Stefan")) << "attempts tell diacritics apart";
    EXPECT_EQ(loose_name_key("Ştefan Ţurcan"), "stefan turcan");
    EXPECT_EQ(loose_name_key("ȘTEFAN ȚURCAN"), "stefan turcan") << "the comma-below forms as well";
    EXPECT_EQ(logged_part("Ion Pop  "), "Ion Pop");
    // At 30 characters the trailing blank stays; the shorter name above loses its own.
    EXPECT_EQ(logged_part(std::string(30, 'x') + " "), std::string(30, 'x') + " ");
}

TEST(ResultsChoice, TimesAndBounds) {
    EXPECT_EQ(seconds_between("2026-12-23T10:28:00+02:00", "2026-12-23T10:40:30+02:00"), 750);
    EXPECT_EQ(seconds_between("2026-12-31T23:59:00+02:00", "2027-01-01T00:01:00+02:00"), 120) << "over a year's end";
    // The offsets must enter the sum: 03:59 at +03:00 is 00:59 UTC and 03:01 at +02:00 is 01:01
    // UTC, 120 seconds later, while the clock readings alone run backwards by 58 minutes.
    EXPECT_EQ(seconds_between("2026-10-25T03:59:00+03:00", "2026-10-25T03:01:00+02:00"), 120) << "over the clock's change";
    EXPECT_EQ(seconds_between("", "2026-12-23T10:40:30+02:00"), -1);
    // An end one second before its start gives -1 as a missing time does, not a negative length.
    EXPECT_EQ(seconds_between("2026-12-23T10:40:31+02:00", "2026-12-23T10:40:30+02:00"), -1);
    EXPECT_EQ(duration_text(750), "12:30");
    EXPECT_EQ(duration_text(3723), "1:02:03");
    EXPECT_EQ(time_bound("2026-12-23"), "2026-12-23");
    EXPECT_EQ(time_bound("2026-12-23 14:05"), "2026-12-23T14:05");
    EXPECT_EQ(time_bound("2026-12-23T14:05:09"), "2026-12-23T14:05:09");
    // A form that cannot be read gives an empty string, which as a bound means no limit, so a
    // caller must tell a refused entry from one left blank.
    EXPECT_EQ(time_bound("23.12.2026"), "");
    EXPECT_EQ(time_bound("2026-12-23 14"), "");
    // A bound covers the whole unit it names: 14:05 as the upper end still takes in 14:05:59, and
    // a bare date takes in its full day.
    EXPECT_TRUE(within("2026-12-23T14:05:59+02:00", "2026-12-23T14:05", "2026-12-23T14:05"));
    // The row's own clock time decides: this instant is still 22:00 on the 23rd in UTC, yet it
    // falls outside.
    EXPECT_FALSE(within("2026-12-24T00:00:00+02:00", "", "2026-12-23"));
    EXPECT_EQ(spreadsheet_time("2026-12-23T14:05:09+02:00"), "2026-12-23 14:05:09");
}

}  // namespace
