// The journal read back: RFC 4180 fields, rows grouped into tests, rows of another
// shape reported by line, and the log's tests matched with the journal's from the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/journal_read.h"
#include "quizresults/results_report.h"

namespace {

JournalTest finished_test(const std::string& finished, const std::string& name, int grade_tenths) {
    JournalTest test{};
    test.finished = finished;
    test.program = "quiz_isdncid";
    test.name = name;
    test.grade_tenths = grade_tenths;
    return test;
}

const std::string HEADER = "finished,program,name,grade,question,record,bank,slot,answer,correct,ticks,outcome\n";

std::string rows_of(const std::string& finished, const std::string& name_field, const std::string& grade, int count) {
    std::string text;
    for (int q = 1; q <= count; ++q)
        text += finished + ",quiz_isdncid," + name_field + "," + grade + "," + std::to_string(q) + "," +
                std::to_string(q + 10) + ",ISDNCID.REQ,2,1,1,3,correct\n";
    return text;
}

TEST(ResultsJournal, CsvFieldsFollowRfc4180) {
    std::vector<CsvRecord> records;
    for_each_csv_record("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",,x\n\nlast",
                        [&records](const CsvRecord& record) { records.push_back(record); });
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"two\nlines", "", "x"}));
    EXPECT_EQ(records[1].line_no, 2);
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"last"}));
    EXPECT_EQ(records[2].line_no, 5);
}

// Two tests, the second by a name with a comma and quotes; a header in the middle (two
// journals joined) is passed over; rows a spreadsheet re-saved with semicolons and a
// row with a word for a number are reported by their line and skipped.
TEST(ResultsJournal, RowsGroupIntoTestsAndOtherShapesAreReported) {
    std::string text = HEADER + rows_of("2026-12-23T10:00:00+02:00", "Ana", "10.0", 10) + HEADER +
                       "2026-12-23T11:00:00+02:00;quiz_isdncid;Ion;5.0\n" +
                       rows_of("2026-12-23T11:30:00+02:00", "\"Pop, \"\"Ion\"\"\"", "7.5", 3) +
                       "2026-12-23T11:30:00+02:00,quiz_isdncid,x,7.5,patru,14,ISDNCID.REQ,2,1,1,3,correct\n";
    JournalText journal = read_journal_text(text);
    ASSERT_EQ(journal.tests.size(), 2u);
    EXPECT_EQ(journal.tests[0].name, "Ana");
    EXPECT_EQ(journal.tests[0].grade_tenths, 100);
    EXPECT_EQ(journal.tests[0].questions.size(), 10u);
    EXPECT_EQ(journal.tests[0].questions[9].record, 20);
    EXPECT_EQ(journal.tests[1].name, "Pop, \"Ion\"");
    EXPECT_EQ(journal.tests[1].questions.size(), 3u);
    ASSERT_EQ(journal.faults.size(), 2u);
    EXPECT_EQ(journal.faults[0].line_no, 13);
    EXPECT_EQ(journal.faults[1].line_no, 17);
}

// An expired question has no slot and no answer; a slot out of range is a fault.
TEST(ResultsJournal, ExpiredRowsHaveEmptySlots) {
    JournalText journal = read_journal_text(
        "2026-12-23T10:00:00+02:00,quiz_dlu,Ana,0.0,1,5,DLU.REQ,,,0,180,expired\n"
        "2026-12-23T10:00:00+02:00,quiz_dlu,Ana,0.0,2,6,DLU.REQ,4,1,0,10,wrong\n");
    ASSERT_EQ(journal.tests.size(), 1u);
    EXPECT_EQ(journal.tests[0].questions[0].outcome, OUTCOME_EXPIRED);
    EXPECT_EQ(journal.tests[0].questions[0].slot, 0);
    ASSERT_EQ(journal.faults.size(), 1u);
    EXPECT_EQ(journal.faults[0].line_no, 2);
}

// The number fields take digits only, within their ranges, and a grade one decimal up
// to 10.0; anything else makes the row a fault.
TEST(ResultsJournal, NumbersAndGradesTakeDigitsWithinTheirRanges) {
    const struct {
        const char* ticks;
        const char* grade;
        int ticks_read;  // -1: the row is a fault
        int tenths;
        const char* slot = "2";
    } cases[] = {
        {"0", "0.0", 0, 0},       {"180", "10.0", 180, 100}, {"42", "9.5", 42, 95},  {"181", "5.0", -1, 0},
        {"", "5.0", -1, 0},       {"+1", "5.0", -1, 0},      {" 1", "5.0", -1, 0},   {"1 ", "5.0", -1, 0},
        {"-1", "5.0", -1, 0},     {"1.0", "5.0", -1, 0},     {"99999999999999999999", "5.0", -1, 0},
        {"3", "10.5", -1, 0},     {"3", "11.0", -1, 0},      {"3", ".5", -1, 0},     {"3", "5.", -1, 0},
        {"3", "5.50", -1, 0},     {"3", "1.2.3", -1, 0},     {"3", "x.5", -1, 0},    {"3", "", -1, 0},
        {"A", "5.0", -1, 0},      {"/", "5.0", -1, 0},       {"-", "5.0", -1, 0},    {"3", "5.0", -1, 0, "0"},
        {"3", "5.0", -1, 0, "4"}, {"3", "5.0", 3, 50, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ticks \"") + c.ticks + "\", grade \"" + c.grade + "\", slot \"" + c.slot + "\"");
        JournalText journal = read_journal_text(std::string("2026-12-23T10:00:00+02:00,quiz_dlu,Ana,") + c.grade +
                                                ",1,5,DLU.REQ," + c.slot + ",1,1," + c.ticks + ",correct\n");
        if (c.ticks_read < 0) {
            EXPECT_TRUE(journal.tests.empty());
            EXPECT_EQ(journal.faults.size(), 1u);
            continue;
        }
        ASSERT_EQ(journal.tests.size(), 1u);
        EXPECT_EQ(journal.tests[0].questions[0].ticks, c.ticks_read);
        EXPECT_EQ(journal.tests[0].grade_tenths, c.tenths);
    }
}

// Names of every length from 1 to 41 bytes put the fields after them at every place
// within the reader's steps: each ends at its own comma.
TEST(ResultsJournal, FieldsOfEveryLengthEndAtTheirCommas) {
    // Made in place: g++ 12 at -O3 takes "N" + std::string(n, 'x') for an overlapping copy.
    auto name_of = [](std::size_t n) {
        std::string name(n + 1, 'x');
        name[0] = 'N';
        return name;
    };
    std::string text = HEADER;
    for (std::size_t n = 0; n <= 40; ++n) text += rows_of("2026-12-23T10:00:00+02:00", name_of(n), "7.5", 2);
    JournalText journal = read_journal_text(text);
    EXPECT_TRUE(journal.faults.empty());
    ASSERT_EQ(journal.tests.size(), 41u);
    for (std::size_t n = 0; n <= 40; ++n) {
        EXPECT_EQ(journal.tests[n].name, name_of(n));
        EXPECT_EQ(journal.tests[n].questions.size(), 2u);
        EXPECT_EQ(journal.tests[n].questions[1].record, 12);
    }
}

// A row of another width names its count of fields, in agreement with the number.
TEST(ResultsJournal, RowOfAnotherWidthSaysHowManyFieldsItHas) {
    const struct {
        std::string row;
        const char* fault;
    } cases[] = {
        {"Ana\n", "rândul are 1 câmp, nu 13"},
        {"Ana,5.0\n", "rândul are 2 câmpuri, nu 13"},
        {std::string(19, ',') + "\n", "rândul are 20 de câmpuri, nu 13"},
    };
    for (const auto& c : cases) {
        JournalText journal = read_journal_text(c.row);
        ASSERT_EQ(journal.faults.size(), 1u) << c.row;
        EXPECT_EQ(journal.faults[0].message, c.fault);
    }
}

// The journal began after the log's first two lines; the log's same-name, same-grade
// tests find their own journal test, the latest first.
TEST(ResultsJournal, LogLinesFindTheirTestsFromTheEnd) {
    std::vector<LogEntry> entries = {{1, "Ana", 90}, {2, "Ion", 50}, {3, "Ana", 90}, {4, "\xb8tefan", 70}, {5, "Ana", 90}};
    std::vector<JournalTest> tests = {
        finished_test("T3", "Ana", 90),
        finished_test("T4", "Ştefan", 70),
        finished_test("T5", "Ana", 90),
    };
    std::vector<ReportRow> rows = match_journal(entries, tests, 0, ".");
    ASSERT_EQ(rows.size(), 5u);
    const char* expected[] = {"", "", "T3", "T4", "T5"};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].finished, expected[i]) << i;
    EXPECT_EQ(rows[3].name, "Ştefan");

    // Ion's line takes the second test: Ana's line before it can take only the first,
    // though her latest is the third.
    std::vector<JournalTest> three = {finished_test("T1", "Ana", 90), finished_test("T2", "Ion", 50),
                                      finished_test("T3", "Ana", 90)};
    std::vector<ReportRow> two = match_journal({{1, "Ana", 90}, {2, "Ion", 50}}, three, 0, ".");
    EXPECT_EQ(two[0].finished, "T1");
    EXPECT_EQ(two[1].finished, "T2");
}

// A line whose test the journal lacks takes none and holds back no other line; a journal
// of other names altogether matches no line.
TEST(ResultsJournal, LinesWithoutTestsTakeNoneAndLeaveTheOthersTheirs) {
    std::vector<LogEntry> entries = {{1, "Ana", 90}, {2, "Bob", 40}, {3, "Ana", 90}, {4, "Ana", 60}};
    std::vector<JournalTest> tests = {finished_test("T1", "Ana", 90), finished_test("T2", "Ana", 90)};
    std::vector<ReportRow> rows = match_journal(entries, tests, 0, ".");
    const char* expected[] = {"T1", "", "T2", ""};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].finished, expected[i]) << i;

    std::vector<JournalTest> others = {finished_test("T9", "Dan", 90), finished_test("T8", "Ana", 100)};
    for (const ReportRow& row : match_journal(entries, others, 0, ".")) EXPECT_EQ(row.finished, "") << row.name;
}

// A name with trailing blanks keeps them in the journal but not in the log (the padding
// takes them): the two still match, and the report shows the name as typed. A name of
// 30 characters or more is kept whole in both.
TEST(ResultsJournal, NameWithTrailingBlanksKeepsItsDate) {
    std::vector<LogEntry> entries = {{1, "Ion Pop", 50}, {2, std::string(30, 'x') + " ", 60}};
    std::vector<JournalTest> tests = {
        finished_test("T1", "Ion Pop ", 50),
        finished_test("T2", std::string(30, 'x') + " ", 60),
    };
    std::vector<ReportRow> rows = match_journal(entries, tests, 0, ".");
    EXPECT_EQ(rows[0].finished, "T1");
    EXPECT_EQ(rows[0].name, "Ion Pop ");
    EXPECT_EQ(rows[1].finished, "T2");
}

const std::string NEW_HEADER = "finished,program,name,grade,question,record,bank,slot,answer,correct,ticks,outcome,started\n";

// A journal begun before the start rows, then continued by a quiz that writes them: the
// old rows read as before (no start time), the new ones carry theirs; a start row with
// no finished test after it is a test broken off, one whose test finished is not.
TEST(ResultsJournal, StartRowsAndStartTimes) {
    const std::string started_ana = "2026-12-23T10:00:00+02:00", started_ion = "2026-12-23T10:05:00+02:00";
    std::string text = HEADER + rows_of("2026-12-23T09:00:00+02:00", "Vechi", "10.0", 10) +
                       ",quiz_isdncid,Ana,,,,,,,,,started," + started_ana + "\n" +
                       ",quiz_isdncid,Ion,,,,,,,,,started," + started_ion + "\n";
    for (int q = 1; q <= 10; ++q)
        text += "2026-12-23T10:12:30+02:00,quiz_isdncid,Ana,10.0," + std::to_string(q) + "," + std::to_string(q) +
                ",ISDNCID.REQ,2,1,1,3,correct," + started_ana + "\n";
    JournalText journal = read_journal_text(text);
    EXPECT_TRUE(journal.faults.empty()) << journal.faults[0].message;
    ASSERT_EQ(journal.tests.size(), 2u);
    EXPECT_EQ(journal.tests[0].started, "");
    EXPECT_EQ(journal.tests[1].started, started_ana);
    EXPECT_EQ(journal.tests[1].questions.size(), 10u);
    ASSERT_EQ(journal.starts.size(), 2u);
    EXPECT_EQ(journal.starts[1].name, "Ion");
    EXPECT_EQ(journal.starts[1].line_no, 13);

    std::vector<BrokenOff> broken = broken_off_tests(journal, "lab1");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].name, "Ion");
    EXPECT_EQ(broken[0].started, started_ion);
    EXPECT_EQ(broken[0].folder, "lab1");

    // A header of the new width is passed over as the old one is.
    EXPECT_TRUE(read_journal_text(NEW_HEADER).faults.empty());
}

// A start row that holds a question's fields, or lacks its time, is not one the quiz
// wrote; a last row cut short by a crash (no line end) is named and skipped.
TEST(ResultsJournal, MalformedStartRowsAndATornLastRow) {
    const struct {
        const char* what;
        std::string text;
        int fault_line;
    } cases[] = {
        {"a start row with a grade", ",quiz_isdncid,Ana,5.0,,,,,,,,started,2026-12-23T10:00:00+02:00\n", 1},
        {"a start row without its time", ",quiz_isdncid,Ana,,,,,,,,,started,\n", 1},
        {"a row cut short", rows_of("2026-12-23T09:00:00+02:00", "Ana", "10.0", 2) + "2026-12-23T09:00:00+02:00,quiz_is",
         3},
        {"a whole row but for its line end",
         rows_of("2026-12-23T09:00:00+02:00", "Ana", "10.0", 2) +
             "2026-12-23T09:00:00+02:00,quiz_isdncid,Ana,10.0,3,13,ISDNCID.REQ,2,1,1,3,correct",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalText journal = read_journal_text(c.text);
        ASSERT_EQ(journal.faults.size(), 1u);
        EXPECT_EQ(journal.faults[0].line_no, c.fault_line);
        EXPECT_TRUE(journal.starts.empty());
    }
    EXPECT_EQ(read_journal_text("2026-12-23T09:00:00+02:00,quiz_is").faults[0].message,
              "rândul nu e întreg (nu are sfârșit de rând)");
}

}  // namespace
