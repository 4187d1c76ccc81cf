/*
 * Turns Aiken text into fixed-size bank records, collecting faults as it goes instead of stopping
 * at the first. The text is split into views of its lines; each run of non-blank lines feeds one
 * Block through take_line, and finish_block then appends a record to the bank or leaves the block
 * out. The blocks share the bank's error list, whose length at a block's start shows later whether
 * that block added a fault. Options fill their slots in order of arrival, whatever their letter,
 * and finish_block moves the correct one to the front.
 */
#include "tools/aiken_read.h"

#include <algorithm>

#include "tools/amounts.h"
#include "tools/text_codec.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view ANSWER_TAG = "ANSWER:";
constexpr int OPTIONS_PER_QUESTION = 3;

struct TextLine {
    int number;
    std::string_view text;  // without its line end
};

enum class LineKind { TEXT, OPTION, ANSWER };

// Splits at LF; a CR before the LF belongs to the line end, so CR LF texts read alike.
std::vector<TextLine> split_lines(std::string_view text) {
    std::vector<TextLine> lines;
    int number = 1;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({number++, line});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// "X. " or "X) " with X a capital letter; the blank is checked when the option is taken.
bool option_line(std::string_view line) {
    // Any capital counts, so a stray "D. " is faulted as an option and not as plain text. The size
    // test comes first because line[1] is read.
    return line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' && (line[1] == '.' || line[1] == ')');
}

LineKind kind_of(std::string_view line) {
    if (line.starts_with(ANSWER_TAG)) return LineKind::ANSWER;
    return option_line(line) ? LineKind::OPTION : LineKind::TEXT;
}

// The option index (0 to 2) that an ANSWER line names, or -1 when it names none.
int answer_index(std::string_view line) {
    std::string_view rest = line.substr(ANSWER_TAG.size());
    std::size_t first = rest.find_first_not_of(' ');
    std::size_t last = rest.find_last_not_of(' ');
    // Equal positions mean exactly one character between the blanks: " B" passes with both at 1, "
    // BC" fails with 1 and 2. Only spaces are skipped, so a tab also gives -1.
    if (first == std::string_view::npos || first != last) return -1;
    char letter = rest[first];
    if (letter >= 'a' && letter <= 'c') return letter - 'a';
    if (letter >= 'A' && letter <= 'C') return letter - 'A';
    return -1;
}

std::string letter_name(int index) { return std::string(1, static_cast<char>('A' + index)); }

// One block of non-blank lines on its way to a record.
struct Block {
    const BankLayout* layout;
    std::vector<AikenError>* errors;
    // The block's first line, even when that line is no question; faults of the block as a whole
    // are reported here.
    int question_line;
    std::string question;
    std::string options[OPTIONS_PER_QUESTION];
    // Also the next free slot of `options`, so it must not pass OPTIONS_PER_QUESTION.
    int option_count;
    int answer;          // the option named by ANSWER, -1 while none
    bool answer_seen;
    bool question_missing;  // the block began with an option or the ANSWER line
    bool extra_reported;    // a line past the ANSWER line or a fourth option, told once a block
    // Length of the shared error list when the block began; earlier blocks' faults do not count
    // against this one.
    std::size_t errors_before;
};

void report(Block& block, int line, std::string message) { block.errors->push_back({line, std::move(message)}); }

std::string encoded(Block& block, const TextLine& line, std::size_t skip, int text, std::string_view what) {
    std::vector<TextFault> faults;
    // An option of just "A." has two characters but a skip of 3; substr throws when it starts past
    // the end, hence the min. The second argument is the 1-based column of the first character
    // encoded, 4 after "A. ".
    std::string bytes = encode_text(line.text.substr(std::min(skip, line.text.size())),
                                    static_cast<int>(skip) + 1, faults);
    for (const TextFault& fault : faults)
        report(block, line.number, "coloana " + std::to_string(fault.column) + ": " + fault.message);
    // The limit applies to the encoded bytes, since they are what the record stores.
    int capacity = text_capacity(*block.layout, text);
    if (static_cast<int>(bytes.size()) > capacity)
        report(block, line.number,
               std::string(what) + " are " + amount(static_cast<long long>(bytes.size()), "caracter", "caractere") +
                   "; încap cel mult " + std::to_string(capacity));
    return bytes;
}

void take_option(Block& block, const TextLine& line) {
    int index = line.text[0] - 'A';
    // Must come before the slot is used: a fourth option would write past the end of `options`.
    if (block.option_count >= OPTIONS_PER_QUESTION) {
        if (!block.extra_reported)
            report(block, line.number, "variantă în plus: o întrebare are exact trei variante, A, B și C");
        block.extra_reported = true;
        return;
    }
    // The letter is only compared; the option still takes the next slot. In the order A, C, B both
    // C and B are reported, and the later lines are still checked.
    if (index != block.option_count)
        report(block, line.number,
               "varianta " + letter_name(index) + " stă în locul variantei " + letter_name(block.option_count));
    // The mark alone is an empty option, as editors that cut trailing blanks leave it.
    bool blank_follows = line.text.size() == 2 || line.text[2] == ' ';
    if (!blank_follows)
        report(block, line.number, "după „" + std::string(line.text.substr(0, 2)) + "” trebuie un blanc");
    int slot = block.option_count++;
    block.options[slot] = encoded(block, line, blank_follows ? 3 : 2, 1 + slot, "varianta " + letter_name(slot));
}

void take_answer(Block& block, const TextLine& line) {
    // Set even when the letter is bad, so that finish_block does not also report the ANSWER line
    // as missing.
    block.answer_seen = true;
    block.answer = answer_index(line.text);
    if (block.answer < 0) report(block, line.number, "linia ANSWER trebuie să fie „ANSWER: ” urmat de A, B sau C");
}

void take_line(Block& block, const TextLine& line, bool first) {
    LineKind kind = kind_of(line.text);
    if (first && kind == LineKind::TEXT) {
        block.question = encoded(block, line, 0, 0, "întrebarea");
        return;
    }
    // No return here: the line is still taken below as an option or ANSWER, so its own faults are
    // found too.
    if (first) {
        report(block, line.number, "lipsește întrebarea: blocul începe cu o variantă sau cu linia ANSWER");
        block.question_missing = true;
    }
    // Tested before the kind of line, so a second ANSWER line cannot replace the first.
    if (block.answer_seen) {
        if (!block.extra_reported)
            report(block, line.number, "după linia ANSWER urmează o linie goală sau sfârșitul textului");
        block.extra_reported = true;
        return;
    }
    if (kind == LineKind::OPTION) return take_option(block, line);
    if (kind == LineKind::ANSWER) return take_answer(block, line);
    report(block, line.number,
           "linia nu este o variantă („A. ”, „B. ”, „C. ”) și nici linia „ANSWER: ”; întrebarea stă pe un singur "
           "rând");
}

void store_text(std::string& record, const BankLayout& layout, int text, const std::string& bytes) {
    std::size_t offset = text_offset(layout, text);
    // A length byte, then the text. The capacities, at most 200, fit in one byte, and the
    // replacement is as long as what it replaces, so the record keeps its size and its zero fill.
    record[offset] = static_cast<char>(bytes.size());
    record.replace(offset + 1, bytes.size(), bytes);
}

void finish_block(Block& block, AikenBank& bank) {
    // Past a missing question the counts would only repeat the fault.
    if (block.question_missing) return;
    if (block.option_count == 0 && !block.answer_seen) {
        report(block, block.question_line,
               "după întrebare lipsesc variantele și linia „ANSWER: ” (o linie goală încheie blocul)");
        return;
    }
    if (block.option_count < OPTIONS_PER_QUESTION)
        report(block, block.question_line,
               "întrebarea are " + amount(block.option_count, "variantă", "variante") + "; trebuie exact trei");
    if (!block.answer_seen) report(block, block.question_line, "lipsește linia „ANSWER: ” a întrebării");
    // Past this point there are exactly three options and `answer` is 0 to 2, because a lower
    // count, a missing ANSWER or a bad letter has each added an error.
    if (block.errors->size() != block.errors_before) return;

    std::string record(static_cast<std::size_t>(block.layout->record_bytes), '\0');
    store_text(record, *block.layout, 0, block.question);
    store_text(record, *block.layout, 1, block.options[block.answer]);
    // Text 1 holds the correct option, the rest keep their order: with ANSWER: B the record stores
    // B, A, C.
    int text = 2;
    for (int option = 0; option < OPTIONS_PER_QUESTION; ++option)
        if (option != block.answer) store_text(record, *block.layout, text++, block.options[option]);
    bank.records += record;
    ++bank.record_count;
}

}  // namespace

AikenBank read_aiken(std::string_view text, const BankLayout& layout) {
    AikenBank bank{};
    // Left in place, the mark would become part of the first line and so of the question.
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    std::vector<TextLine> lines = split_lines(text);
    std::size_t i = 0;
    while (i < lines.size()) {
        if (blank_line(lines[i].text)) {
            ++i;
            continue;
        }
        // The initializers follow the order of Block's fields; -1 is `answer`, none named yet.
        Block block{&layout, &bank.errors, lines[i].number, {}, {}, 0, -1, false, false, false, bank.errors.size()};
        for (bool first = true; i < lines.size() && !blank_line(lines[i].text); ++i, first = false)
            take_line(block, lines[i], first);
        finish_block(block, bank);
    }
    // Each block leaves a record or an error, so both are missing only when the text has no block
    // at all.
    if (bank.record_count == 0 && bank.errors.empty()) bank.errors.push_back({1, "textul nu conține nicio întrebare"});
    // finish_block reports at the question's line after faults of later lines are already listed.
    // The stable sort restores line order and keeps faults of one line as they were found.
    std::stable_sort(bank.errors.begin(), bank.errors.end(),
                     [](const AikenError& a, const AikenError& b) { return a.line < b.line; });
    return bank;
}
