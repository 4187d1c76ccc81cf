#pragma once
// The two record layouts as data for the converter: where each of a record's four texts
// starts and how many characters it holds. The numbers come from bank/question_record.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int TEXTS_PER_RECORD = 4;  // the question, then answers 1 to 3

struct BankLayout {
    std::string_view name;      // as the messages name it
    int record_bytes;           // 364 or 654
    int question_capacity;      // 120 or 200
    int answer_capacity;        // 80 or 150
    std::size_t answers_offset; // byte of the first answer's length byte
};

enum LayoutRow : uint8_t { STANDARD_LAYOUT, WIDE_LAYOUT };
extern const BankLayout BANK_LAYOUTS[2];

// Text 0 is the question, texts 1 to 3 the answers in their stored order.
int text_capacity(const BankLayout& layout, int text);
std::size_t text_offset(const BankLayout& layout, int text);
