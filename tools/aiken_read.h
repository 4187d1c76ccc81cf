#pragma once
// Aiken text to bank records: one question per block, blocks separated by blank lines,
//   question line
//   A. option      (or "A) option"; then B and C)
//   ANSWER: letter
// The correct option becomes the record's first answer, the other two follow in order.
#include <string>
#include <string_view>
#include <vector>

#include "tools/bank_layout.h"

struct AikenError {
    int line;             // 1-based line of the text
    std::string message;  // what is wrong there
};

struct AikenBank {
    std::string records;             // the bank's bytes; every byte past a text's length is zero
    int record_count;
    std::vector<AikenError> errors;  // every error of the text, in line order; records are
                                     // meaningless unless this is empty
};

AikenBank read_aiken(std::string_view text, const BankLayout& layout);
