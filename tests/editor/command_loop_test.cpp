// The menu loop: which first characters run which command, and what ends the program.
#include <filesystem>
#include <ostream>

#include "tests/editor/editor_fixture.h"
#include "tests/editor/screen_texts.h"
#include "tests/support/scripted_device.h"

namespace {

struct DispatchCase {
    const char* line;      // the first line typed at the menu, "x" follows it
    int exit_code;         // with no bank in the folder
    const char* shows;     // a text that tells which command ran, or "" for none
    bool bank_created;
};

// No bank exists: list, modify and add stop with 2 at their open; create starts typing
// its first record and ends when the script runs out of keys (255).
const DispatchCase DISPATCH_CASES[] = {
    {"C", 2, "Runtime error 002 at ", false},
    {"c", 2, "Runtime error 002 at ", false},
    {"M", 2, "Runtime error 002 at ", false},
    {"m", 2, "Runtime error 002 at ", false},
    {"A", 2, "Runtime error 002 at ", false},
    {"a", 2, "Runtime error 002 at ", false},
    {"I", 255, "INTREBAREA  1", true},
    {"i", 255, "INTREBAREA  1", true},
    {"cat", 2, "Runtime error 002 at ", false},  // only the first character counts
    {" c", 0, "", false},                        // a blank first names no command
    {"q", 0, "", false},
    {"7", 0, "", false},
    {".", 0, "", false},
    {"Xyz", 0, "", false},
    {"x", 0, "", false},
};

void PrintTo(const DispatchCase& c, std::ostream* out) { *out << "line \"" << c.line << "\""; }

class EditorDispatchTest : public EditorTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(EditorDispatchTest, FirstCharacterChoosesTheCommand) {
    const DispatchCase& c = GetParam();
    type_lines({c.line, "x"});
    ASSERT_EQ(run_editor(BANKEDIT), c.exit_code);
    EXPECT_EQ(script_row(1), MENU_ROW);
    EXPECT_EQ(script_row(2), c.line);
    if (*c.shows != '\0') {
        EXPECT_NE(script_output().find(c.shows), std::string::npos) << script_output();
    }
    EXPECT_EQ(file_exists("isdncid.REQ"), c.bank_created);
    if (c.exit_code == 0) {
        EXPECT_FALSE(file_exists("isdncid.BAK"));
    }
}

INSTANTIATE_TEST_SUITE_P(MenuLetters, EditorDispatchTest, ::testing::ValuesIn(DISPATCH_CASES));

TEST_F(EditorTest, LetterNamingNoCommandGivesTheMenuAgainOnTheNextRow) {
    type_lines({"q", "x"});
    ASSERT_EQ(run_editor(BANKEDIT), 0);
    const std::string& menu = MENU_ROW;
    EXPECT_EQ(script_row(1), menu);
    EXPECT_EQ(script_row(2), "q");
    EXPECT_EQ(script_row(3), menu);
    EXPECT_EQ(script_row(4), "x");
    EXPECT_EQ(script_output().find(MENU_TEXT + "\r\n"), 0u);
}

TEST_F(EditorTest, EmptyMenuLineConsumesTheNextLine) {
    // The "c" is swallowed with the empty line, so no list runs (it would stop with 2).
    type_lines({"", "c", "x"});
    ASSERT_EQ(run_editor(BANKEDIT), 0);
    const std::string& menu = MENU_ROW;
    EXPECT_EQ(script_row(1), menu);
    EXPECT_EQ(script_row(2), "");
    EXPECT_EQ(script_row(3), "c");
    EXPECT_EQ(script_row(4), menu);
    EXPECT_EQ(script_row(5), "x");
}

TEST_F(EditorTest, ExitLeavesAnExistingBankAsItWas) {
    for (int row : {BANKEDIT, BANKEDIT_WIDE}) {
        SCOPED_TRACE(EDITOR_BUILDS[row].bank_name);
        std::string bank = numbered_bank(EDITOR_BUILDS[row], 3);
        std::filesystem::remove("isdncid.REQ");
        write_file(std::string(EDITOR_BUILDS[row].bank_name), bank);
        script_reset();
        type_lines({"X"});
        ASSERT_EQ(run_editor(row), 0);
        EXPECT_EQ(read_file(std::string(EDITOR_BUILDS[row].bank_name)), bank);
        EXPECT_FALSE(file_exists(std::string(EDITOR_BUILDS[row].backup_name)));
    }
}

}  // namespace
