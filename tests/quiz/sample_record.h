#pragma once
// The record that the quiz tests put at number k of a bank: its texts name k, so a
// screen tells which record was drawn and which slot holds the correct answer.
#include <string>

#include "bank/question_record.h"

inline QuestionRecord sample_record(int k) {
    QuestionRecord record{};
    std::string n = std::to_string(k);
    set_counted(record.question, "Intrebarea " + n);
    set_counted(record.answers[0], "corect " + n);
    set_counted(record.answers[1], "gresit " + n + " a");
    set_counted(record.answers[2], "gresit " + n + " b");
    return record;
}
