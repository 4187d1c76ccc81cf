#pragma once
// A fresh folder per test, the editor run through the scripted device, and bank
// fixtures written and read as plain bytes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/editor_builds.h"

// The texts of one record.
struct RecordTexts {
    std::string question;
    std::string answers[3];
};

// One record of the build's layout with these texts; every other byte is `filler`.
std::string record_bytes(const EditorBuild& build, const RecordTexts& texts, char filler = '\0');
// The texts of record `index` (0-based) of a bank's bytes.
RecordTexts record_texts(const EditorBuild& build, const std::string& bank, int index);
// A bank of `count` records whose texts are numbered: "Q<n>", "A<n>1", "A<n>2", "A<n>3".
std::string numbered_bank(const EditorBuild& build, int count);
RecordTexts numbered_texts(int number);

void write_file(const std::string& name, std::string_view bytes);
std::string file_bytes(const std::string& name);  // empty when missing
bool file_exists(const std::string& name);

// Queues one typed line each.
void type_lines(std::initializer_list<std::string_view> lines);
// Queues the four lines of a record.
void type_record(const RecordTexts& texts);

// True when the texts stand in `output` in this order; otherwise the first one missing
// is reported through the test's failure message.
::testing::AssertionResult in_order(const std::string& output, std::initializer_list<std::string> texts);
::testing::AssertionResult in_order(const std::string& output, const std::vector<std::string>& texts);

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the editor of build row `row` over the keys queued so far; the exit code.
    int run_editor(int row);

    std::string folder_;
    std::string previous_folder_;
};
