#pragma once
// Aiken text to bank records, one question after another:
//   question line
//   A. option      (or "A) option", "A.option"; then B, C and so on)
//   ANSWER: letter
// The ANSWER line closes its question; blank lines between questions and inside one are
// optional. Every line is read without the blanks, tabs and no-break spaces at its ends.
// The correct option becomes the record's first answer, the other two follow in order.
#include <string_view>

#include "banktext/imported_bank.h"
#include "banktext/text_input.h"

ImportedBank read_aiken(std::string_view text, const BankLayout& layout, const ImportOptions& options = {});
// The same, the text read as it goes.
ImportedBank read_aiken(TextInput& input, const BankLayout& layout, const ImportOptions& options = {});
// Whether a line (without the blanks at its ends) reads as a question's text, not as an
// option, an ANSWER line or another program's line.
bool reads_as_question_text(std::string_view line);
