#pragma once
// Found questions to bank records, the same for every format: three options, the correct
// one stored first; --keep-three for more; each text through the code page and within
// its field; every fault named with its line.
#include <string>
#include <string_view>

#include "banktext/found_question.h"
#include "banktext/imported_bank.h"

class BankBuilder {
public:
    BankBuilder(const BankLayout& layout, const ImportOptions& options);
    void add(const FoundQuestion& question);
    // A fault of the text that no question owns; the text is refused unless --skip-invalid.
    void line_fault(int line, std::string message);
    // A fault that stops the whole text, even with --skip-invalid.
    void text_fault(int line, std::string message);
    void notice(int line, std::string message);
    // The whole-text faults and notices, then the bank.
    ImportedBank finish();

private:
    void refuse(const FoundQuestion& question, std::vector<QuestionFault>& faults);
    // The record of bytes_.
    void store(const FoundQuestion& question);
    // `number`: 0 the question, n option n - 1; its screen bytes go to `bytes`.
    void encode(const FoundText& text, int number, std::string& bytes, std::vector<QuestionFault>& faults,
                bool& fits_wide);

    const BankLayout* layout_;
    ImportOptions options_;
    ImportedBank bank_;
    int more_than_three_ = 0;      // questions with more options
    int comma_below_line_ = 0;     // the first line with ș ț Ș Ț, 0 when none
    // The record's texts in screen bytes, kept with their room from question to question.
    std::string bytes_[TEXTS_PER_RECORD];
    std::string spare_bytes_;  // an option past the third, measured and then left out
};

// The letter of option `index` in the question's order (A for 0), as the messages name it.
std::string option_letter(int index);
