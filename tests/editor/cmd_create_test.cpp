// The create command: thirty records in each layout, the cut of an existing bank, and
// the backup made before the cut.
#include <sys/stat.h>

#include <filesystem>
#include <ostream>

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
        std::string bank = file_bytes(name_of(build.bank_name));
        EXPECT_EQ(bank.size(), layout.bank_bytes);
        EXPECT_EQ(bank, numbered_bank(build, NEW_BANK_RECORDS));
    }
}

TEST_F(EditorTest, CreateStoppedAfterOneRecordLeavesOnlyThatRecord) {
    write_file("isdncid.REQ", numbered_bank(EDITOR_BUILDS[BANKEDIT], 30));
    type_lines({"I"});
    type_record({"new", {"r1", "r2", "r3"}});
    ASSERT_EQ(run_editor(BANKEDIT), 255);  // the script ends inside the second record
    std::string bank = file_bytes("isdncid.REQ");
    ASSERT_EQ(bank.size(), 364u);
    EXPECT_EQ(record_texts(EDITOR_BUILDS[BANKEDIT], bank, 0).question, "new");
}

struct BackupCase {
    int row;
    const char* older_backup;  // a backup already in the folder, or "" for none
};

// The older backup is found without regard to case and replaced in place.
const BackupCase BACKUP_CASES[] = {
    {BANKEDIT, ""},
    {BANKEDIT, "isdncid.BAK"},
    {BANKEDIT, "ISDNCID.bak"},
    {BANKEDIT_WIDE, ""},
    {BANKEDIT_WIDE, "isdncid.bak"},
};

void PrintTo(const BackupCase& c, std::ostream* out) {
    *out << EDITOR_BUILDS[c.row].bank_name << " older backup \"" << c.older_backup << "\"";
}

class EditorBackupTest : public EditorTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(EditorBackupTest, CreateCopiesTheOldBankBeforeCuttingIt) {
    const BackupCase& c = GetParam();
    const EditorBuild& build = EDITOR_BUILDS[c.row];
    std::string old_bank = numbered_bank(build, 7) + "partial";
    write_file(name_of(build.bank_name), old_bank);
    std::string backup = *c.older_backup ? c.older_backup : name_of(build.backup_name);
    if (*c.older_backup) write_file(backup, std::string(20000, '#'));
    type_lines({"I"});
    type_record(numbered_texts(1));
    ASSERT_EQ(run_editor(c.row), 255);
    EXPECT_EQ(file_bytes(backup), old_bank);
    EXPECT_EQ(file_bytes(name_of(build.bank_name)).size(), static_cast<std::size_t>(build.record_bytes));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file();
    EXPECT_EQ(files, 2) << "the bank and one backup";
}

INSTANTIATE_TEST_SUITE_P(Builds, EditorBackupTest, ::testing::ValuesIn(BACKUP_CASES));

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
        EXPECT_EQ(file_bytes("isdncid.REQ").size(), 364u);
    }
}

// A backup that cannot be written stops the program with its number before the cut.
TEST_F(EditorTest, FailedBackupStopsBeforeTheBankIsCut) {
    std::string bank = numbered_bank(EDITOR_BUILDS[BANKEDIT], 5);
    struct Blocker {
        const char* what;
        void (*make)();
    };
    const Blocker blockers[] = {
        {"read-only backup", [] { write_file("isdncid.BAK", "older"); chmod("isdncid.BAK", 0444); }},
        {"folder under the backup's name", [] { std::filesystem::create_directory("ISDNCID.bak"); }},
    };
    for (const Blocker& blocker : blockers) {
        SCOPED_TRACE(blocker.what);
        for (const char* name : {"isdncid.BAK", "ISDNCID.bak"}) {
            chmod(name, 0644);
            std::filesystem::remove_all(name);
        }
        write_file("isdncid.REQ", bank);
        blocker.make();
        script_reset();
        type_lines({"I"});
        type_record(numbered_texts(1));
        ASSERT_EQ(run_editor(BANKEDIT), 5);
        EXPECT_EQ(file_bytes("isdncid.REQ"), bank);
        EXPECT_NE(script_output().find("Runtime error 005 at "), std::string::npos);
        EXPECT_EQ(script_output().find("INTREBAREA"), std::string::npos);
    }
}

}  // namespace
