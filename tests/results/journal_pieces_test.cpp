// The journal read a piece at a time: whatever the pieces, the same records as the whole
// text gives; a source's failure ends the reading with its number; and the compact texts
// and packed questions a year's tests are kept in.
#include <gtest/gtest.h>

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
    ASSERT_EQ(journal.starts.size(), 1u);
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
