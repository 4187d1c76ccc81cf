// The create command: thirty records in each layout, the cut of an existing bank; the
// backups it keeps are tested in bank_backup_test.cpp.
#include <filesystem>

#include "tests/editor/editor_fixture.h"
#include "tests/support/scripted_device.h"

namespace {

std::string name_of(std::string_view name) { return std::string(name); }

TEST_F(EditorTest, CreateWritesThirtyRecordsInEachLayout) {
    struct Layout {
        int row;
        std::size_t bank_bytes;
    };
    for (Layout layout : {Layout{BANKEDIT, 10920}, Layout{BANKEDIT_WIDE, 19620}}) {
        int row = layout.row;
        const EditorBuild& build = EDITOR_BUILDS[row];
        SCOPED_TRACE(build.bank_name);
        // The two names are one bank without regard to case: start each build afresh.
        for (const char* name : {"isdncid.REQ", "ISDNCID.REQ"}) std::filesystem::remove(name);
        script_reset();
        type_lines({"i"});
        for (int n = 1; n <= NEW_BANK_RECORDS; ++n) type_record(numbered_texts(n));
        type_lines({"x"});
        ASSERT_EQ(run_editor(row), 0);
        // Records are typed into a buffer zero at start, so the texts alone fix the bytes.
        std::string bank = read_file(name_of(build.bank_name));
        EXPECT_EQ(bank.size(), layout.bank_bytes);
        EXPECT_EQ(bank, numbered_bank(build, NEW_BANK_RECORDS));
    }
}

TEST_F(EditorTest, CreateStoppedAfterOneRecordLeavesOnlyThatRecord) {
    write_file("isdncid.REQ", numbered_bank(EDITOR_BUILDS[BANKEDIT], 30));
    type_lines({"I"});
    type_record({"new", {"r1", "r2", "r3"}});
    ASSERT_EQ(run_editor(BANKEDIT), 255);  // the script ends inside the second record
    std::string bank = read_file("isdncid.REQ");
    ASSERT_EQ(bank.size(), 364u);
    EXPECT_EQ(record_texts(EDITOR_BUILDS[BANKEDIT], bank, 0).question, "new");
}

TEST_F(EditorTest, CreateMakesNoBackupOfAMissingOrEmptyBank) {
    for (bool empty_bank : {false, true}) {
        SCOPED_TRACE(empty_bank ? "empty bank" : "no bank");
        std::filesystem::remove("isdncid.REQ");
        if (empty_bank) write_file("isdncid.REQ", "");
        script_reset();
        type_lines({"I"});
        type_record(numbered_texts(1));
        ASSERT_EQ(run_editor(BANKEDIT), 255);
        EXPECT_FALSE(file_exists("isdncid.BAK"));
        EXPECT_EQ(read_file("isdncid.REQ").size(), 364u);
    }
}

// A disk of one page: the records that fit are kept whole, the first that does not
// stops the program with 101 and nothing after it is asked.
TEST_F(EditorTest, RecordWriteOnAFullDiskStopsAndKeepsTheEarlierRecords) {
    if (!enter_small_disk(scratch_, 4096)) GTEST_SKIP() << "needs a small tmpfs (run as root)";
    struct Case {
        int row;
        int whole_records;  // that fit in 4096 bytes
    };
    for (Case c : {Case{BANKEDIT, 11}, Case{BANKEDIT_WIDE, 6}}) {
        const EditorBuild& build = EDITOR_BUILDS[c.row];
        SCOPED_TRACE(build.bank_name);
        for (const char* name : {"isdncid.REQ", "ISDNCID.REQ"}) std::filesystem::remove(name);
        script_reset();
        type_lines({"I"});
        for (int n = 1; n <= NEW_BANK_RECORDS; ++n) type_record(numbered_texts(n));
        type_lines({"x"});
        ASSERT_EQ(run_editor(c.row), 101);
        std::string shown = script_output();
        EXPECT_NE(shown.find("Runtime error 101 at "), std::string::npos) << shown;
        EXPECT_EQ(shown.find("INTREBAREA  " + std::to_string(c.whole_records + 2)), std::string::npos);
        std::string bank = read_file(name_of(build.bank_name));
        EXPECT_TRUE(bank.starts_with(numbered_bank(build, c.whole_records))) << bank.size() << " bytes";
        EXPECT_LT(bank.size(), static_cast<std::size_t>((c.whole_records + 1) * build.layout->record_bytes));
    }
}

}  // namespace
