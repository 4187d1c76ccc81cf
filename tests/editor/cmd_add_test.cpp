// The add command: the header shows the new record's number; bankedit adds one record,
// bankedit_wide asks after each.
#include "tests/editor/editor_fixture.h"
#include "tests/editor/screen_texts.h"
#include "tests/support/scripted_device.h"

namespace {

const EditorBuild& STANDARD = EDITOR_BUILDS[BANKEDIT];
const EditorBuild& WIDE = EDITOR_BUILDS[BANKEDIT_WIDE];

TEST_F(EditorTest, AddAppendsOneRecordNumberedAfterTheLast) {
    struct Case {
        int records;  // in the bank before the command
        const char* header;
    };
    for (Case c : {Case{0, "INTREBAREA  1\r\n"}, Case{30, "INTREBAREA  31\r\n"}}) {
        SCOPED_TRACE(c.records);
        std::string bank = numbered_bank(STANDARD, c.records);
        write_file("isdncid.REQ", bank);
        script_reset();
        // The line after the record goes to the menu: bankedit asks nothing more.
        type_lines({"A"});
        type_record({"added", {"a", "b", "c"}});
        type_lines({"x"});
        ASSERT_EQ(run_editor(BANKEDIT), 0);
        EXPECT_EQ(read_file("isdncid.REQ"), bank + record_bytes(STANDARD, {"added", {"a", "b", "c"}}));
        EXPECT_TRUE(in_order(script_output(), {c.header, "added\r\nadded\r\n", MENU_TEXT + "\r\nx\r\n"}));
        EXPECT_EQ(script_output().find("Doriti adaugarea"), std::string::npos);
    }
}

TEST_F(EditorTest, AddWritesOverAnIncompleteLastRecord) {
    // 700 bytes hold one whole standard record; the new one starts at byte 364.
    std::string bank = record_bytes(STANDARD, numbered_texts(1)) + std::string(336, 'p');
    write_file("isdncid.REQ", bank);
    type_lines({"a"});
    type_record(numbered_texts(2));
    type_lines({"x"});
    ASSERT_EQ(run_editor(BANKEDIT), 0);
    std::string after = read_file("isdncid.REQ");
    ASSERT_EQ(after.size(), 728u);
    EXPECT_TRUE(in_order(script_output(), {"INTREBAREA  2\r\n"}));
    EXPECT_EQ(record_texts(STANDARD, after, 1).question, "Q2");
}

TEST_F(EditorTest, WideAddAppendsRecordsUntilAnsweredNo) {
    std::string bank = numbered_bank(WIDE, 30);
    write_file("ISDNCID.REQ", bank);
    type_lines({"A"});
    type_record(numbered_texts(31));
    type_lines({"Y"});
    type_record(numbered_texts(32));
    type_lines({"later", "y"});  // a line of another first character is passed over
    type_record(numbered_texts(33));
    type_lines({"N", "x"});
    ASSERT_EQ(run_editor(BANKEDIT_WIDE), 0);
    EXPECT_EQ(read_file("ISDNCID.REQ"), numbered_bank(WIDE, 33));
    const std::string ask = "Doriti adaugarea     Y/N ? \r\n";
    EXPECT_TRUE(in_order(script_output(), {"INTREBAREA  31\r\n", ask + "Y\r\n", "INTREBAREA  32\r\n",
                                           ask + "later\r\ny\r\n", "INTREBAREA  33\r\n", ask + "N\r\n",
                                           MENU_TEXT + "\r\nx\r\n"}));
}

TEST_F(EditorTest, AddAndListWithoutABankStopWithTwo) {
    for (const char* letter : {"A", "C"}) {
        SCOPED_TRACE(letter);
        script_reset();
        type_lines({letter, "x"});
        ASSERT_EQ(run_editor(BANKEDIT_WIDE), 2);
        EXPECT_NE(script_output().find("Runtime error 002 at "), std::string::npos);
        EXPECT_FALSE(file_exists("ISDNCID.REQ"));
    }
}

}  // namespace
