#pragma once
// GIFT, the platforms' own text of questions, for a multiple-choice question with one
// right answer:
//   // a comment
//   $CATEGORY: a category
//   ::title::[html]question text {
//     =right answer#feedback
//     ~wrong answer
//     ~%0%wrong answer
//   ####general feedback
//   }
// Questions are parted by blank lines; \~ \= \# \{ \} \: \\ and \n are escapes.
#include <string_view>

#include "banktext/imported_bank.h"
#include "banktext/record_export.h"
#include "banktext/text_input.h"

ImportedBank read_gift(std::string_view text, const BankLayout& layout, const ImportOptions& options = {});
// The same, the text read as it goes.
ImportedBank read_gift(TextInput& input, const BankLayout& layout, const ImportOptions& options = {});

extern const FormatWriter GIFT_WRITER;
