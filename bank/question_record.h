#pragma once
// The two record layouts of a question bank as types. answers[0] is always the correct answer.
#include <cstddef>
#include <cstdint>
#include "bank/record_layout.h"
#include "console/counted_string.h"

inline constexpr int STANDARD_RECORD_BYTES = STANDARD_RECORD.record_bytes;
inline constexpr int WIDE_RECORD_BYTES = WIDE_RECORD.record_bytes;

struct QuestionRecord {
    CountedString<STANDARD_RECORD.question_capacity> question;
    CountedString<STANDARD_RECORD.answer_capacity> answers[3];
};

struct WideQuestionRecord {
    CountedString<WIDE_RECORD.question_capacity> question;
    CountedString<WIDE_RECORD.answer_capacity> answers[3];
};

// The types lie exactly on the description: same size, every field at its offset.
template <typename Record>
constexpr bool lies_on(const RecordLayout& layout) {
    if (sizeof(Record) != static_cast<std::size_t>(layout.record_bytes)) return false;
    if (offsetof(Record, question) != text_offset(layout, 0)) return false;
    for (int answer = 0; answer < 3; ++answer)
        if (offsetof(Record, answers) + static_cast<std::size_t>(answer) * sizeof(Record{}.answers[0]) !=
            text_offset(layout, answer + 1))
            return false;
    return true;
}
static_assert(lies_on<QuestionRecord>(STANDARD_RECORD));
static_assert(lies_on<WideQuestionRecord>(WIDE_RECORD));
