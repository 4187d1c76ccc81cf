/*
 * Describes both record layouts and computes where each text lies, with sizes and offsets taken
 * from the record structs so that they follow any change there.
 */
#include "tools/bank_layout.h"

#include "bank/question_record.h"

const BankLayout BANK_LAYOUTS[2] = {
    {"standard", STANDARD_RECORD_BYTES, sizeof(QuestionRecord{}.question.text),
     sizeof(QuestionRecord{}.answers[0].text), offsetof(QuestionRecord, answers)},
    {"wide", WIDE_RECORD_BYTES, sizeof(WideQuestionRecord{}.question.text),
     sizeof(WideQuestionRecord{}.answers[0].text), offsetof(WideQuestionRecord, answers)},
};

int text_capacity(const BankLayout& layout, int text) {
    return text == 0 ? layout.question_capacity : layout.answer_capacity;
}

std::size_t text_offset(const BankLayout& layout, int text) {
    if (text == 0) return 0;
    // Each answer takes a length byte plus its capacity: in the standard layout text 3 starts 2 *
    // 81 = 162 bytes after the first answer.
    return layout.answers_offset + static_cast<std::size_t>(text - 1) * (1 + layout.answer_capacity);
}
