#include "tests/editor/bank_fixture.h"

#include <filesystem>

namespace {

void put_field(std::string& record, int offset, const std::string& text) {
    record[static_cast<std::size_t>(offset)] = static_cast<char>(text.size());
    record.replace(static_cast<std::size_t>(offset) + 1, text.size(), text);
}

std::string get_field(const std::string& record, int offset) {
    auto length = static_cast<unsigned char>(record[static_cast<std::size_t>(offset)]);
    return record.substr(static_cast<std::size_t>(offset) + 1, length);
}

}  // namespace

std::string record_bytes(const EditorBuild& build, const RecordTexts& texts, char filler) {
    std::string record(static_cast<std::size_t>(build.layout->record_bytes), filler);
    put_field(record, QUESTION_OFFSET, texts.question);
    for (int k = 1; k <= 3; ++k) put_field(record, answer_offset(build, k), texts.answers[k - 1]);
    return record;
}

RecordTexts record_texts(const EditorBuild& build, const std::string& bank, int index) {
    std::string record = bank.substr(static_cast<std::size_t>(index * build.layout->record_bytes),
                                     static_cast<std::size_t>(build.layout->record_bytes));
    if (record.size() != static_cast<std::size_t>(build.layout->record_bytes)) return {"<no record>", {}};
    RecordTexts texts{get_field(record, QUESTION_OFFSET), {}};
    for (int k = 1; k <= 3; ++k) texts.answers[k - 1] = get_field(record, answer_offset(build, k));
    return texts;
}

RecordTexts numbered_texts(int number) {
    std::string n = std::to_string(number);
    return {"Q" + n, {"A" + n + "1", "A" + n + "2", "A" + n + "3"}};
}

std::string numbered_bank(const EditorBuild& build, int count) {
    std::string bank;
    for (int n = 1; n <= count; ++n) bank += record_bytes(build, numbered_texts(n));
    return bank;
}

