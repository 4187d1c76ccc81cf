// The journal read a piece at a time: whatever the pieces, the same records as the whole
// text gives; a source's failure ends the reading with its number; a test's later rows,
// read in one pass, give what their fields say; and the compact texts and packed
// questions a year's tests are kept in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "results/compact_text.h"
#include "results/journal_read.h"

namespace {

// A source of `text` that hands over at most `piece` bytes a call.
ByteSource pieces_of(const std::string& text, std::size_t piece) {
    return [&text, piece, at = std::size_t{0}](char* into, std::size_t room, std::size_t& got) mutable -> uint16_t {
        got = std::min({room, piece, text.size() - at});
        text.copy(into, got, at);
        at += got;
        return 0;
    };
}

struct Record {
    int line_no;
    std::vector<std::string> fields;
    bool whole;
    bool operator==(const Record&) const = default;
};

std::vector<Record> records_of(const ByteSource& source) {
    std::vector<Record> records;
    auto take = [&records](const CsvFields& record) {
        records.push_back({record.line_no, {}, record.whole});
        for (std::string_view field : record.fields) records.back().fields.emplace_back(field);
    };
    EXPECT_EQ(for_each_csv_fields(source, take), 0);
    return records;
}

// Quotes, doubled quotes, a quote inside a field without quotes, line ends inside quotes,
// CR LF, blank lines, fields longer than the reader's first buffer, and an unclosed
// quote at the end: cut into pieces of every size from one byte, the
// records are those of the whole text, which are as RFC 4180 reads them.
TEST(JournalPieces, AnyPiecesGiveTheRecordsOfTheWholeText) {
    const std::string long_field(300000, 'x');
    const std::string text = "a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",,x\n\n\"\"\"q\",x\"y\"\n" + long_field +
                             ",\"" + long_field + "\"\r\nlast,\"open";
    const std::vector<Record> expected = {
        {1, {"a", "b,c", "say \"hi\""}, true},
        {2, {"two\nlines", "", "x"}, true},
        {5, {"\"q", "x\"y\""}, true},
        {6, {long_field, long_field}, true},
        {7, {"last", "open"}, false},
    };
    EXPECT_EQ(records_of(text_source(text)), expected);
    for (std::size_t piece : {1u, 2u, 3u, 7u, 64u, 4096u}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(records_of(pieces_of(text, piece)), expected);
    }
}

// Records without quotes are split sixteen bytes at a time: commas and line ends at a
// block's last and next block's first byte, a quote inside a field past the first block,
// a quoted field after it, more fields than such a record keeps in place, CR LF, and a
// last record without its line end, whole or in pieces.
TEST(JournalPieces, FieldsWithoutQuotesEndWhereverTheirCommasFall) {
    const std::string text =
        "alpha,beta,gamma,delta,epsilon\r\n"
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n"
        "plain text of more than sixteen bytes,x\"y,,\n"
        "0123456789abcdefghij,\"late, quoted\"\n"
        "0123456789abcde,f\n"
        "0123456789abcdef\n"
        "tail,end";
    const std::vector<Record> expected = {
        {1, {"alpha", "beta", "gamma", "delta", "epsilon"}, true},
        {2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
             "20"}, true},
        {3, {"plain text of more than sixteen bytes", "x\"y", "", ""}, true},
        {4, {"0123456789abcdefghij", "late, quoted"}, true},
        {5, {"0123456789abcde", "f"}, true},
        {6, {"0123456789abcdef"}, true},
        {7, {"tail", "end"}, false},
    };
    EXPECT_EQ(records_of(text_source(text)), expected);
    for (std::size_t piece : {1u, 5u, 16u, 17u}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(records_of(pieces_of(text, piece)), expected);
    }
}

// A read that fails part of the way ends the reading with its number.
TEST(JournalPieces, AFailingSourceEndsTheReadingWithItsNumber) {
    const std::string rows = "finished,program,name,grade,question,record,bank,slot,answer,correct,ticks,outcome\n"
                             "2026-12-23T10:00:00+02:00,quiz_isdncid,Ana,10.0,1,11,ISDNCID.REQ,2,1,1,3,correct\n";
    int calls = 0;
    ByteSource failing = [&](char* into, std::size_t room, std::size_t& got) -> uint16_t {
        if (++calls > 1) return 5;
        got = std::min(room, rows.size());
        rows.copy(into, got);
        return 0;
    };
    JournalText journal;
    EXPECT_EQ(read_journal(failing, journal), 5);
}

// A start row after its test's rows (a journal sorted by hand) still tells that test
// finished; a test's questions from two banks keep each its own.
TEST(JournalPieces, StartAfterItsTestAndQuestionsOfTwoBanks) {
    const std::string started = "2026-12-23T10:00:00+02:00";
    std::string text;
    for (int q = 1; q <= 3; ++q)
        text += "2026-12-23T10:12:30+02:00,quiz_isdncid,Ana,10.0," + std::to_string(q) + "," + std::to_string(q) + "," +
                (q == 2 ? "DLU.REQ" : "ISDNCID.REQ") + ",2,1,1,3,correct," + started + "\n";
    text += ",quiz_isdncid,Ana,,,,,,,,,started," + started + "\n";
    JournalText journal = read_journal_text(text);
    ASSERT_EQ(journal.tests.size(), 1u);
    const TestQuestions& questions = journal.tests[0].questions;
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0].bank, "ISDNCID.REQ");
    EXPECT_EQ(questions[1].bank, "DLU.REQ");
    EXPECT_EQ(questions[2].bank, "ISDNCID.REQ");
    EXPECT_EQ(questions.bank_count(), 2u);
    for (std::size_t i = 0; i < questions.size(); ++i) {  // as read without unpacking the rest
        EXPECT_EQ(questions.bank(questions.bank_index(i)), questions[i].bank);
        EXPECT_EQ(questions.record(i), questions[i].record);
    }
    EXPECT_EQ(questions.record(1), 2);
    ASSERT_EQ(journal.starts.size(), 1u);
}

// Everything a journal reading keeps, one line a test, a question, a start or a fault.
std::string described(const JournalText& journal) {
    std::ostringstream out;
    for (const JournalTest& test : journal.tests) {
        out << "test " << test.line_no << " [" << test.finished << "] [" << test.started << "] [" << test.program
            << "] [" << test.name << "] " << test.grade_tenths << " banks " << test.questions.bank_count() << "\n";
        for (const JournalQuestion& q : test.questions)
            out << "  " << q.question << " " << q.record << " [" << q.bank << "] " << q.slot << " " << q.answer << " "
                << q.correct << " " << q.ticks << " " << q.outcome << "\n";
    }
    for (const JournalStart& start : journal.starts)
        out << "start " << start.line_no << " [" << start.started << "] [" << start.program << "] [" << start.name
            << "]\n";
    for (const JournalFault& fault : journal.faults) out << "fault " << fault.line_no << " " << fault.message << "\n";
    return out.str();
}

std::string read_described(const std::string& text, std::size_t piece, bool field_by_field) {
    JournalText journal;
    ByteSource source = pieces_of(text, piece);
    EXPECT_EQ(field_by_field ? read_journal_field_by_field(source, journal) : read_journal(source, journal), 0);
    return described(journal);
}

// A test's later rows are read in one pass where they begin with the bytes of the row
// before them, and start rows where they have no quotes: each way such a row can differ
// from what that pass takes (its test's fields, its numbers past their ranges, another
// bank, no slot without its question expiring, a quote, a CR, a field more or less, its
// line end cut by a read) must read as its fields say, as the general way reads it.
TEST(JournalPieces, LaterRowsReadInOnePassAgreeWithTheirFields) {
    const std::string head = "2026-12-23T10:12:30+02:00,quiz_isdncid,Ana,9.5,";
    const std::string started = "2026-12-23T10:00:00+02:00";
    auto row = [&](int question, const std::string& middle, const std::string& end) {
        return head + std::to_string(question) + "," + middle + "," + end + "\n";
    };
    const std::string plain = "12,ISDNCID.REQ,2,1,1,3,correct";
    struct Case {
        const char* what;
        std::string fifth;        // the fifth question's row, in place of a plain one
        std::string fourth = "";  // the row before it, when not a plain one
        std::string first = "";   // the test's start row, when not a plain one
    };
    const std::string start_row = ",quiz_isdncid,Ana,,,,,,,,,started," + started + "\n";
    std::vector<Case> cases = {
        {"plain", row(5, plain, started), ""},
        {"question skipped", row(7, plain, started), ""},
        {"question again", row(4, plain, started), ""},
        {"question with a zero before it", head + "05," + plain + "," + started + "\n", ""},
        {"question past ten", row(11, plain, started), ""},
        {"question empty", head + "," + plain + "," + started + "\n", ""},
        {"record 0", row(5, "0,ISDNCID.REQ,2,1,1,3,correct", started), ""},
        {"record past the largest", row(5, "32768,ISDNCID.REQ,2,1,1,3,correct", started), ""},
        {"record the largest", row(5, "32767,ISDNCID.REQ,2,1,1,3,correct", started), ""},
        {"record with six digits", row(5, "000012,ISDNCID.REQ,2,1,1,3,correct", started), ""},
        {"record negative", row(5, "-12,ISDNCID.REQ,2,1,1,3,correct", started), ""},
        {"another bank", row(5, "12,DLU.REQ,2,1,1,3,correct", started), ""},
        {"a longer bank", row(5, "12,ISDNCID.REQX,2,1,1,3,correct", started), ""},
        {"no bank", row(5, "12,,2,1,1,3,correct", started), ""},
        {"expired without slot and answer", row(5, "12,ISDNCID.REQ,,,0,180,expired", started), ""},
        {"expired with a slot", row(5, "12,ISDNCID.REQ,3,,0,180,expired", started), ""},
        {"no slot, not expired", row(5, "12,ISDNCID.REQ,,1,1,3,correct", started), ""},
        {"no answer, not expired", row(5, "12,ISDNCID.REQ,2,,1,3,correct", started), ""},
        {"slot 0", row(5, "12,ISDNCID.REQ,0,1,1,3,correct", started), ""},
        {"slot 4", row(5, "12,ISDNCID.REQ,4,1,1,3,correct", started), ""},
        {"slot of two digits", row(5, "12,ISDNCID.REQ,02,1,1,3,correct", started), ""},
        {"answer 4", row(5, "12,ISDNCID.REQ,2,4,1,3,correct", started), ""},
        {"mark 2", row(5, "12,ISDNCID.REQ,2,1,2,3,correct", started), ""},
        {"mark empty", row(5, "12,ISDNCID.REQ,2,1,,3,correct", started), ""},
        {"mark -0", row(5, "12,ISDNCID.REQ,2,1,-0,3,correct", started), ""},
        {"ticks 180", row(5, "12,ISDNCID.REQ,2,1,1,180,late-wrong", started), ""},
        {"ticks 181", row(5, "12,ISDNCID.REQ,2,1,1,181,late-correct", started), ""},
        {"ticks of four digits", row(5, "12,ISDNCID.REQ,2,1,1,0003,wrong", started), ""},
        {"ticks empty", row(5, "12,ISDNCID.REQ,2,1,1,,wrong", started), ""},
        {"outcome started", row(5, "12,ISDNCID.REQ,2,1,1,3,started", started), ""},
        {"outcome unknown", row(5, "12,ISDNCID.REQ,2,1,1,3,correcT", started), ""},
        {"outcome and start time without a comma between", head + "5," + plain + "x" + started + "\n", ""},
        {"outcome empty", row(5, "12,ISDNCID.REQ,2,1,1,3,", started), ""},
        {"another start time", row(5, plain, "2026-12-23T10:00:01+02:00"), ""},
        {"no start time", row(5, plain, ""), ""},
        {"start time and CR", row(5, plain, started + "\r"), ""},
        {"start time and two CRs", row(5, plain, started + "\r\r"), ""},
        {"a field more", row(5, plain, started + ",x"), ""},
        {"no start time column", head + "5," + plain + "\n", ""},
        {"no finish time", head.substr(head.find(',')) + "5," + plain + "," + started + "\n", ""},
        {"a grade past ten", row(5, plain, started).replace(head.size() - 4, 3, "10.5"), ""},
        {"another grade written alike", row(5, plain, started).replace(head.size() - 4, 3, "09.5"), ""},
        {"quoted name", row(5, plain, started).replace(head.find("Ana"), 3, "\"Ana\""), ""},
        {"quoted outcome", row(5, "12,ISDNCID.REQ,2,1,1,3,\"correct\"", started), ""},
        {"quoted start time", row(5, plain, "\"" + started + "\""), ""},
        {"a quote inside a field", row(5, "12,ISDNCID.REQ,2,1,1,3,cor\"rect", started), ""},
        {"row before with a quoted name", row(5, plain, started),
         row(4, plain, started).replace(head.find("Ana"), 3, "\"Ana\"")},
        {"row before with its name in quotes with a comma", row(5, plain, started),
         row(4, plain, started).replace(head.find("Ana"), 3, "\"A,na\"")},
        {"row before with its name in quotes with a comma, this one without",
         row(5, plain, started).replace(head.find("Ana"), 3, "A,na"),
         row(4, plain, started).replace(head.find("Ana"), 3, "\"A,na\"")},
        {"row before with its name in quotes with a line end, this one without",
         row(5, plain, started).replace(head.find("Ana"), 3, "A\nna"),
         row(4, plain, started).replace(head.find("Ana"), 3, "\"A\nna\"")},
        {"row before with its start time ending in a CR", row(5, plain, started + "\r"),
         row(4, plain, started + "\r\r")},
        {"row before without its start time", row(5, plain, ""), row(4, plain, "")},
        {"row before of the old width", head + "5," + plain + ",\n", head + "4," + plain + "\n"},
        {"start row within a test", ",quiz_isdncid,Ion,,,,,,,,,started," + started + "\n", ""},
        {"a row between that is not a question", ",quiz_isdncid,Ion,,,,,,,,,started," + started + "\n" +
                                                    row(5, plain, started), ""},
        {"a blank line and a header between", "\nfinished,program,name,grade,question,record,bank,slot,answer,correct,"
                                              "ticks,outcome,started\n" + row(5, plain, started), ""},
    };
    // Start rows, each in place of the test's own.
    const std::vector<std::pair<const char*, std::string>> start_rows = {
        {"start row with CR LF", ",quiz_isdncid,Ana,,,,,,,,,started," + started + "\r\n"},
        {"start row without a name", ",quiz_isdncid,,,,,,,,,,started," + started + "\n"},
        {"start row without a program", ",,Ana,,,,,,,,,started," + started + "\n"},
        {"start row without its time", ",quiz_isdncid,Ana,,,,,,,,,started,\n"},
        {"start row with only a CR for its time", ",quiz_isdncid,Ana,,,,,,,,,started,\r\n"},
        {"start row with a grade", ",quiz_isdncid,Ana,9.5,,,,,,,,started," + started + "\n"},
        {"start row with a field less", ",quiz_isdncid,Ana,,,,,,,,started," + started + "\n"},
        {"start row with a field more", ",quiz_isdncid,Ana,,,,,,,,,started," + started + ",\n"},
        {"start row of the old width", ",quiz_isdncid,Ana,,,,,,,,,started\n"},
        {"start row with another word", ",quiz_isdncid,Ana,,,,,,,,,startedx," + started + "\n"},
        {"start row with a finish time", "x,quiz_isdncid,Ana,,,,,,,,,started," + started + "\n"},
        {"start row with a finish time for its program",
         "2026-12-23T10:12:30+02:00,Ana,,,,,,,,,started," + started + "\n"},
        {"start row with a quoted name", ",quiz_isdncid,\"Ana\",,,,,,,,,started," + started + "\n"},
        {"start row with a quoted comma", ",quiz_isdncid,\"A,na\",,,,,,,,,started," + started + "\n"},
        {"start row with a quote inside its name", ",quiz_isdncid,A\"na,,,,,,,,,started," + started + "\n"},
    };
    for (const auto& [what, first] : start_rows) cases.push_back({what, row(5, plain, started), "", first});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.first.empty() ? start_row : c.first;
        for (int q = 1; q <= 10; ++q)
            text += q == 5 ? c.fifth : q == 4 && !c.fourth.empty() ? c.fourth : row(q, plain, started);
        text += row(11, plain, started);  // past the tenth
        text += "2026-12-23T11:00:00+02:00,quiz_isdncid,Ion,5.0,1," + plain + "," + started;  // its line end cut
        std::string general = read_described(text, text.size(), true);
        for (std::size_t piece : {text.size(), std::size_t{1}, std::size_t{7}, std::size_t{100}}) {
            SCOPED_TRACE(piece);
            EXPECT_EQ(read_described(text, piece, false), general);
        }
    }
    // The plain journal as the general way reads it: one test of ten and a start; the
    // eleventh row and the cut one are faults.
    std::string text = start_row;
    for (int q = 1; q <= 10; ++q) text += row(q, plain, started);
    JournalText journal = read_journal_text(text);
    ASSERT_EQ(journal.tests.size(), 1u);
    EXPECT_EQ(journal.tests[0].questions.size(), 10u);
    EXPECT_EQ(journal.tests[0].questions.back().question, 10);
    EXPECT_EQ(journal.starts.size(), 1u);
    EXPECT_TRUE(journal.faults.empty());
}

// Texts at the edge of what an object holds within, and beyond it, copied, moved and
// given again.
TEST(JournalPieces, CompactTextsKeepEveryLength) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 31u, 32u, 200u}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'a');
        CompactText small(text);
        CompactTime time(text);
        EXPECT_EQ(small, text);
        EXPECT_EQ(time, text);
        CompactText copy = small;
        CompactText moved = std::move(copy);
        EXPECT_EQ(moved, text);
        moved = moved.view();  // itself
        EXPECT_EQ(moved, text);
        moved = "other";
        EXPECT_EQ(moved, "other");
        EXPECT_EQ(small.str(), text);
    }
    EXPECT_LT(CompactText("Ana"), CompactText("Ion"));
}

}  // namespace
