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

// The options and the ANSWER line are read as such whatever their texts: only the
// question's line may read as another kind of line.
bool aiken_passes_through(const RecordTexts& texts, const ExportStyle&) { return reads_as_question_text(texts[0]); }

}  // namespace

const FormatWriter AIKEN_WRITER = {nothing, aiken_block, "\n", nothing, read_aiken, aiken_passes_through};
