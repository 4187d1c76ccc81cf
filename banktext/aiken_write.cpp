#include "banktext/aiken_write.h"

#include "banktext/aiken_read.h"

namespace {

constexpr std::string_view OPTION_MARKS[] = {"A. ", "B. ", "C. "};

std::string nothing(const ExportStyle&) { return {}; }

std::string aiken_block(const RecordTexts& texts, const ExportStyle&) {
    std::string block = texts[0] + "\n";
    for (int answer = 1; answer < TEXTS_PER_RECORD; ++answer)
        block += std::string(OPTION_MARKS[answer - 1]) + texts[static_cast<std::size_t>(answer)] + "\n";
    return block + "ANSWER: A\n";
}

}  // namespace

const FormatWriter AIKEN_WRITER = {nothing, aiken_block, "\n", nothing, read_aiken, nullptr};
