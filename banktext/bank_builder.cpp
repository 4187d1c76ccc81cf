#include "banktext/bank_builder.h"

#include <algorithm>

#include "bank/exam_size.h"
#include "banktext/option_references.h"
#include "console/amounts.h"

namespace {

constexpr int OPTIONS_PER_QUESTION = 3;
constexpr std::size_t FEW_RECORDS = 64;
constexpr std::string_view COMMA_BELOW_LETTERS[] = {"\xC8\x98", "\xC8\x99", "\xC8\x9A", "\xC8\x9B"};

// Text 0 is the question, text n the text's option n - 1, whatever field it goes to.
std::string text_name(int text) { return text == 0 ? "întrebarea" : "varianta " + option_letter(text - 1); }

Refusal refusal_of(TextFaultKind kind) {
    switch (kind) {
        case TextFaultKind::PUNCTUATION:
            return Refusal::PUNCTUATION;
        case TextFaultKind::LACKING:
            return Refusal::LACKING_CHARACTER;
        case TextFaultKind::BAD_BYTES:
            break;
    }
    return Refusal::BAD_BYTES;
}

// A count the reader has named already, or a question of another kind, whose options
// are no options at all.
bool has_count_fault(const std::vector<QuestionFault>& faults) {
    return std::any_of(faults.begin(), faults.end(), [](const QuestionFault& fault) {
        return fault.cause == Refusal::TOO_FEW_OPTIONS || fault.cause == Refusal::TOO_MANY_OPTIONS ||
               fault.cause == Refusal::OTHER_KIND || fault.cause == Refusal::NO_ANSWER;
    });
}

// The four letters share their first byte: one search for it.
bool has_comma_below(std::string_view utf8) {
    for (std::size_t at = utf8.find(COMMA_BELOW_LETTERS[0][0]); at != std::string_view::npos;
         at = utf8.find(COMMA_BELOW_LETTERS[0][0], at + 1))
        if (std::any_of(std::begin(COMMA_BELOW_LETTERS), std::end(COMMA_BELOW_LETTERS),
                        [&](std::string_view letter) { return utf8.substr(at).starts_with(letter); }))
            return true;
    return false;
}

std::string shown_option(const FoundQuestion& question, int index) {
    return option_letter(index) + " „" + question.options[static_cast<std::size_t>(index)].utf8 + "”";
}

}  // namespace

std::string option_letter(int index) {
    if (index < 26) return std::string(1, static_cast<char>('A' + index));
    return "a " + std::to_string(index + 1) + "-a";
}

BankBuilder::BankBuilder(const BankLayout& layout, const ImportOptions& options)
    : layout_(&layout), options_(options), bank_{} {}

void BankBuilder::encode(const FoundText& text, int number, std::string& bytes, std::vector<QuestionFault>& faults,
                         bool& fits_wide) {
    // Every answer field has the same capacity, so an option past the third is measured by it.
    int slot = std::min(number, TEXTS_PER_RECORD - 1);
    std::vector<TextFault> text_faults;
    std::vector<TextReplacement> replaced;
    bytes.clear();
    append_encoded(bytes, text.utf8, std::max(text.column, 1), text_faults,
                   options_.ascii_punctuation ? &replaced : nullptr);
    for (TextReplacement& replacement : replaced) bank_.replacements.push_back({text.line, replacement});
    if (comma_below_line_ == 0 && has_comma_below(text.utf8)) comma_below_line_ = text.line;
    // The first fault of each text: the others are most often the same one again.
    if (!text_faults.empty()) {
        const TextFault& fault = text_faults.front();
        std::string where = text.column > 0 ? "coloana " + std::to_string(fault.column) + ": " : text_name(number) + ": ";
        faults.push_back({text.line, where + fault.message, refusal_of(fault.kind)});
    }
    int capacity = text_capacity(*layout_, slot);
    auto length = static_cast<int>(bytes.size());
    if (length > capacity)
        faults.push_back({text.line,
                          text_name(number) + " are " + amount(length, "caracter", "caractere") + "; încap cel mult " +
                              std::to_string(capacity),
                          Refusal::TOO_LONG});
    if (length > text_capacity(WIDE_RECORD, slot)) fits_wide = false;
}

void BankBuilder::add(const FoundQuestion& question) {
    ++bank_.questions_read;
    std::vector<QuestionFault> faults = question.faults;
    auto count = static_cast<int>(question.options.size());
    if (count > OPTIONS_PER_QUESTION) ++more_than_three_;
    bool cut = false;
    if (count < OPTIONS_PER_QUESTION && !has_count_fault(faults))
        faults.push_back({question.line,
                          count == 0 ? std::string("întrebarea nu are variante; trebuie exact trei")
                                     : "întrebarea are " + amount(count, "variantă", "variante") + "; trebuie exact trei",
                          Refusal::TOO_FEW_OPTIONS});
    if (count > OPTIONS_PER_QUESTION && !options_.keep_three && !has_count_fault(faults))
        faults.push_back({question.options[OPTIONS_PER_QUESTION].line,
                          "întrebarea are " + amount(count, "variantă", "variante") +
                              "; o bancă ține trei (--keep-three păstrează varianta corectă și primele două celelalte)",
                          Refusal::TOO_MANY_OPTIONS});
    if (count > OPTIONS_PER_QUESTION && options_.keep_three) {
        cut = true;
        for (int index = 0; index < count; ++index)
            if (speaks_of_others(question.options[static_cast<std::size_t>(index)].utf8)) {
                faults.push_back({question.options[static_cast<std::size_t>(index)].line,
                                  "varianta " + shown_option(question, index) +
                                      " vorbește despre celelalte variante, deci întrebarea nu se poate tăia la trei",
                                  Refusal::REFERS_TO_OTHERS});
                break;
            }
    }
    // Unless its missing text is named already, or it is no question a bank could hold.
    bool question_named = std::any_of(faults.begin(), faults.end(), [](const QuestionFault& fault) {
        return fault.cause == Refusal::NO_QUESTION || fault.cause == Refusal::OTHER_KIND;
    });
    if (question.question.utf8.empty() && !question_named)
        faults.push_back({question.line, "lipsește textul întrebării", Refusal::NO_QUESTION});
    if (question.correct < 0 && faults.empty())
        faults.push_back({question.line, "nicio variantă nu e numită corectă", Refusal::RIGHT_ANSWERS});
    // The correct option and the first two others, in the text's order.
    int kept[OPTIONS_PER_QUESTION] = {question.correct, -1, -1};
    for (int index = 0, slot = 1; index < count && slot < OPTIONS_PER_QUESTION; ++index)
        if (index != question.correct) kept[slot++] = index;
    bool fits_wide = true;
    std::size_t shape_faults = faults.size();
    for (std::string& bytes : bytes_) bytes.clear();
    encode(question.question, 0, bytes_[0], faults, fits_wide);
    for (int index = 0; index < count; ++index) {
        const int* slot = std::find(std::begin(kept), std::end(kept), index);
        if (cut && slot == std::end(kept)) continue;
        // An option that no field keeps is still looked at, for its faults.
        std::string& bytes = slot == std::end(kept) ? spare_bytes_ : bytes_[1 + (slot - std::begin(kept))];
        encode(question.options[static_cast<std::size_t>(index)], 1 + index, bytes, faults, fits_wide);
    }
    if (!faults.empty()) {
        if (shape_faults == 0 && faults[0].cause == Refusal::TOO_LONG && layout_ == &STANDARD_RECORD && fits_wide) {
            faults[0].cause = Refusal::TOO_LONG_FITS_WIDE;
            faults[0].message += "; întrebarea încape în formatul lat (--wide)";
        }
        return refuse(question, faults);
    }
    if (cut) {
        std::string left_out;
        for (int index = 0; index < count; ++index)
            if (std::find(std::begin(kept), std::end(kept), index) == std::end(kept))
                left_out += (left_out.empty() ? "" : ", ") + shown_option(question, index);
        notice(question.line, "--keep-three: păstrate varianta corectă și primele două celelalte; lăsate deoparte " +
                                  left_out);
    }
    store(question);
}

void BankBuilder::refuse(const FoundQuestion& question, std::vector<QuestionFault>& faults) {
    // The count of options first: no change of a text mends it.
    Refusal cause = faults[0].cause;
    for (const QuestionFault& fault : faults)
        if (fault.cause == Refusal::TOO_MANY_OPTIONS || fault.cause == Refusal::TOO_FEW_OPTIONS) {
            cause = fault.cause;
            break;
        }
    std::stable_sort(faults.begin(), faults.end(),
                     [](const QuestionFault& a, const QuestionFault& b) { return a.line < b.line; });
    for (QuestionFault& fault : faults) bank_.errors.push_back({fault.line, std::move(fault.message)});
    bank_.refused.push_back({faults[0].line, cause, static_cast<int>(question.options.size())});
}

void BankBuilder::store(const FoundQuestion& question) {
    if (++bank_.record_count > MAX_DRAWN_RECORDS) {
        if (bank_.record_count == MAX_DRAWN_RECORDS + 1) {
            bank_.text_refused = true;
            bank_.errors.push_back({question.line, "întrebarea " + std::to_string(bank_.record_count) +
                                                       ": o bancă ține cel mult " + std::to_string(MAX_DRAWN_RECORDS) +
                                                       " de întrebări; testele aleg numai din primele " +
                                                       std::to_string(MAX_DRAWN_RECORDS)});
        }
        return;
    }
    // Room for the most a bank holds once a text has more than a few questions: memory
    // that is only written as the records come, so that they are never copied as they grow.
    auto record_bytes = static_cast<std::size_t>(layout_->record_bytes);
    if (bank_.records.size() == FEW_RECORDS * record_bytes) bank_.records.reserve(MAX_DRAWN_RECORDS * record_bytes);
    std::size_t start = bank_.records.size();
    bank_.records.resize(start + record_bytes, '\0');
    char* record = bank_.records.data() + start;
    for (int slot = 0; slot < TEXTS_PER_RECORD; ++slot) {
        std::size_t offset = text_offset(*layout_, slot);
        record[offset] = static_cast<char>(bytes_[slot].size());
        bytes_[slot].copy(record + offset + 1, bytes_[slot].size());
    }
}

void BankBuilder::line_fault(int line, std::string message) {
    bank_.errors.push_back({line, std::move(message)});
    ++bank_.line_faults;
}

void BankBuilder::text_fault(int line, std::string message) {
    bank_.errors.push_back({line, std::move(message)});
    bank_.text_refused = true;
}

void BankBuilder::notice(int line, std::string message) { bank_.notices.push_back({line, std::move(message)}); }

ImportedBank BankBuilder::finish() {
    if (bank_.questions_read == 0 && bank_.errors.empty()) {
        bank_.text_refused = true;
        bank_.errors.push_back({1, "textul nu conține nicio întrebare"});
    }
    if (comma_below_line_ > 0)
        notice(comma_below_line_,
               "literele ș ț Ș Ț (cu virgulă) se scriu în bancă ş ţ Ş Ţ (cu sedilă), singurele pe care le are pagina "
               "de cod 852; exportul le scrie din nou cu virgulă");
    if (!options_.keep_three && more_than_three_ > 0 && more_than_three_ == bank_.questions_read)
        bank_.hint = more_than_three_ == 1
                         ? "întrebarea are mai mult de trei variante; --keep-three păstrează varianta corectă și "
                           "primele două celelalte"
                         : "toate cele " + amount(more_than_three_, "întrebare", "întrebări") +
                               " au mai mult de trei variante; --keep-three păstrează din fiecare varianta corectă și "
                               "primele două celelalte";
    std::stable_sort(bank_.notices.begin(), bank_.notices.end(),
                     [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
    return std::move(bank_);
}
