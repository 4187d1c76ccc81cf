#pragma once
// The two record layouts of a question bank. answers[0] is always the correct answer.
#include <cstddef>
#include <cstdint>
#include "console/counted_string.h"

inline constexpr int STANDARD_RECORD_BYTES = 364;
inline constexpr int WIDE_RECORD_BYTES = 654;

struct QuestionRecord {
    CountedString<120> question;
    CountedString<80> answers[3];
};

struct WideQuestionRecord {
    CountedString<200> question;
    CountedString<150> answers[3];
};

static_assert(sizeof(QuestionRecord) == STANDARD_RECORD_BYTES);
static_assert(offsetof(QuestionRecord, question) == 0);
static_assert(offsetof(QuestionRecord, answers) == 121);
static_assert(offsetof(QuestionRecord, answers) + sizeof(CountedString<80>) == 202);
static_assert(offsetof(QuestionRecord, answers) + 2 * sizeof(CountedString<80>) == 283);
static_assert(sizeof(WideQuestionRecord) == WIDE_RECORD_BYTES);
static_assert(offsetof(WideQuestionRecord, answers) == 201);
static_assert(offsetof(WideQuestionRecord, answers) + sizeof(CountedString<150>) == 352);
static_assert(offsetof(WideQuestionRecord, answers) + 2 * sizeof(CountedString<150>) == 503);
