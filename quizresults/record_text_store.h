#pragma once
// The texts of every record a subject's tests asked. A year with a full bank asks tens of
// thousands of records, so their texts lie in blocks of bytes that never move, each
// bank's records found by their number, with no string or node a text.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "quizresults/byte_blocks.h"

// The texts of a bank's record, UTF-8; empty when the bank or the record is not there.
// They view the store's bytes, which stay where they are while the store lives, even
// when it moves.
struct RecordTexts {
    std::string_view question;
    std::array<std::string_view, 4> answers;  // [a]: stored answer a (1 the correct one)
};

class RecordTextStore {
public:
    // A record's texts, held once: a record held again keeps its first texts.
    void hold(std::string_view bank, int record, const RecordTexts& texts);
    // Empty texts for a record not held.
    RecordTexts of(std::string_view bank, int record) const;
    // Each record held, bank by bank in the order of their names, each bank's by number.
    template <typename Take>
    void for_each(Take take) const {
        for (const auto& [bank, records] : banks_)
            for (std::size_t record = 0; record < records.size(); ++record)
                if (records[record] != 0) take(std::string_view(bank), static_cast<int>(record), texts_of(records[record]));
    }

private:
    // Where a record's texts lie: the question, then answers 1 to 3, back to back.
    struct Held {
        const char* bytes;
        std::array<uint32_t, 4> ends;  // the end of each text, from `bytes`
    };
    RecordTexts texts_of(uint32_t place) const;

    std::map<std::string, std::vector<uint32_t>, std::less<>> banks_;  // by record: its place in held_ + 1; 0 none
    std::vector<Held> held_;
    ByteBlocks bytes_;
};
