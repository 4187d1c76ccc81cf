/*
 * Checks that texts held under a bank name and record number read back unchanged, that the first
 * texts held for a pair win, and that a lookup with nothing behind it gives empty texts. One
 * helper builds what hold receives, the other compares what of returns. The second test grows a
 * store to 32767 records, moves it, then reads early views and the moved store.
 */
#include "quizresults/record_text_store.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

RecordTexts texts_of(const std::string& question, const std::string& a1, const std::string& a2, const std::string& a3) {
    RecordTexts texts;
    texts.question = question;
    // Answers count from 1; index 0 is left as constructed, and expect_texts requires it to read
    // back empty.
    texts.answers[1] = a1;
    texts.answers[2] = a2;
    texts.answers[3] = a3;
    return texts;
}

void expect_texts(const RecordTexts& texts, const std::string& question, const std::string& a1,
                  const std::string& a2, const std::string& a3) {
    EXPECT_EQ(texts.question, question);
    EXPECT_EQ(texts.answers[1], a1);
    EXPECT_EQ(texts.answers[2], a2);
    EXPECT_EQ(texts.answers[3], a3);
    EXPECT_TRUE(texts.answers[0].empty());
}

TEST(RecordTextStore, EachRecordReadsBackItsOwnTextsAndAnyOtherReadsEmpty) {
    RecordTextStore store;
    store.hold("isdncid.req", 7, texts_of("Ce e ISDN?", "o rețea", "un cablu", ""));
    store.hold("isdncid.req", 2, texts_of("", "", "", ""));
    store.hold("sdh.req", 7, texts_of("Ce e SDH?", "ierarhia", "un semnal", "o fibră"));
    store.hold("sdh.req", 7, texts_of("alta", "a", "b", "c"));  // held again: the first stays
    store.hold("sdh.req", 0, texts_of("fără număr", "a", "b", "c"));

    expect_texts(store.of("isdncid.req", 7), "Ce e ISDN?", "o rețea", "un cablu", "");
    expect_texts(store.of("sdh.req", 7), "Ce e SDH?", "ierarhia", "un semnal", "o fibră");
    struct Absent {
        const char* bank;
        int record;
    };
    // Record 2 was held with empty texts, so here it reads like one never held. Records 6 and 8
    // are the neighbours of 7, and the upper-case name shows that bank names are matched by case.
    for (const Absent& absent : {Absent{"isdncid.req", 2}, Absent{"isdncid.req", 6}, Absent{"isdncid.req", 8},
                                 Absent{"isdncid.req", 32767}, Absent{"sdh.req", 0}, Absent{"sdh.req", -1},
                                 Absent{"ISDNCID.REQ", 7}, Absent{"", 7}}) {
        SCOPED_TRACE(std::string(absent.bank) + " " + std::to_string(absent.record));
        expect_texts(store.of(absent.bank, absent.record), "", "", "", "");
    }

    std::vector<std::tuple<std::string, int, std::string>> seen;
    // The walk tells apart what of cannot: record 2 is visited although its texts are empty,
    // record 0 is not. Records come in ascending order, 2 before 7, though 7 was held first.
    store.for_each([&seen](std::string_view bank, int record, const RecordTexts& texts) {
        seen.emplace_back(std::string(bank), record, std::string(texts.question));
    });
    std::vector<std::tuple<std::string, int, std::string>> expected{
        {"isdncid.req", 2, ""}, {"isdncid.req", 7, "Ce e ISDN?"}, {"sdh.req", 7, "Ce e SDH?"}};
    EXPECT_EQ(seen, expected);
}

// A full bank's texts fill many blocks; the views taken early must still read right
// once the store has grown and moved, as a report's items keep them.
TEST(RecordTextStore, ViewsStayValidAsTheStoreGrowsAndMoves) {
    RecordTextStore store;
    auto long_text = [](int record, char kind) { return std::string(700, kind) + std::to_string(record); };
    std::vector<std::string_view> early;
    for (int record = 1; record <= 32767; ++record) {
        store.hold("full.req", record,
                   texts_of(long_text(record, 'q'), long_text(record, 'a'), long_text(record, 'b'), long_text(record, 'c')));
        if (record <= 3) early.push_back(store.of("full.req", record).question);
    }
    RecordTextStore moved = std::move(store);
    for (int record = 1; record <= 3; ++record)
        EXPECT_EQ(early[static_cast<std::size_t>(record - 1)], long_text(record, 'q'));
    // Records 1 to 373 hold 1,048,444 bytes of text, 132 short of 1 MiB, so 374 is the first to
    // cross that mark.
    for (int record : {1, 373, 374, 16000, 32767})
        expect_texts(moved.of("full.req", record), long_text(record, 'q'), long_text(record, 'a'),
                     long_text(record, 'b'), long_text(record, 'c'));
}

}  // namespace
