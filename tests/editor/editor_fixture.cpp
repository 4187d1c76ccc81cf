#include "tests/editor/editor_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "tests/support/scripted_device.h"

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
    std::string record(static_cast<std::size_t>(build.record_bytes), filler);
    put_field(record, QUESTION_OFFSET, texts.question);
    for (int k = 1; k <= 3; ++k) put_field(record, answer_offset(build, k), texts.answers[k - 1]);
    return record;
}

RecordTexts record_texts(const EditorBuild& build, const std::string& bank, int index) {
    std::string record = bank.substr(static_cast<std::size_t>(index * build.record_bytes),
                                     static_cast<std::size_t>(build.record_bytes));
    if (record.size() != static_cast<std::size_t>(build.record_bytes)) return {"<no record>", {}};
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

void write_file(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool file_exists(const std::string& name) { return std::filesystem::exists(name); }

void type_lines(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) script_line(line);
}

void type_record(const RecordTexts& texts) {
    type_lines({texts.question, texts.answers[0], texts.answers[1], texts.answers[2]});
}

::testing::AssertionResult in_order(const std::string& output, const std::vector<std::string>& texts) {
    std::size_t from = 0;
    for (const std::string& text : texts) {
        std::size_t at = output.find(text, from);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << text << "\" missing after byte " << from
                                                 << " of the output:\n" << output;
        from = at + text.size();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult in_order(const std::string& output, std::initializer_list<std::string> texts) {
    return in_order(output, std::vector<std::string>(texts));
}

void EditorTest::SetUp() {
    previous_folder_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "editor_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    script_reset();
}

void EditorTest::TearDown() {
    EXPECT_EQ(chdir(previous_folder_.c_str()), 0);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

int EditorTest::run_editor(int row) {
    int code = script_run([row] { editor_main(EDITOR_BUILDS[row]); });
    // A stop inside a command leaves the bank open in this process, unlike a real end.
    if (editor.bank_file.open) close_bank(editor.bank_file);
    return code;
}
