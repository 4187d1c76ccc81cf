// The platform services against real files, the same on every platform.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/platform.h"
#include "tests/support/platform_fault.h"

namespace fs = std::filesystem;

namespace {

std::string file_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put_file(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

// Each test works in a fresh current folder of its own.
class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        std::random_device seed;
        folder_ = fs::temp_directory_path() / ("platform_test_" + std::to_string(seed()));
        fs::create_directory(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::permissions(folder_ / "locked.REQ", fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }
    fs::path previous_, folder_;
};

TEST_F(PlatformTest, RecordsGoAndComeBackAtTheirOffsets) {
    PlatformFile file = NO_FILE;
    ASSERT_EQ(open_file("bank.REQ", FileAccess::READ_WRITE, FileCreation::CREATE_EMPTY, file), 0);
    std::size_t moved = 0;
    EXPECT_EQ(write_at(file, 4, "abcd", 4, moved), 0);
    EXPECT_EQ(moved, 4u);
    char back[8] = {};
    EXPECT_EQ(read_at(file, 2, back, sizeof back, moved), 0);
    EXPECT_EQ(moved, 6u) << "a read past the end moves what there is";
    EXPECT_EQ(std::string(back, 6), std::string("\0\0abcd", 6));
    EXPECT_EQ(read_at(file, 100, back, 4, moved), 0);
    EXPECT_EQ(moved, 0u);
    FileStatus status{};
    EXPECT_EQ(file_status(file, status), 0);
    EXPECT_TRUE(status.exists && status.kind == FileKind::REGULAR && !status.read_only);
    EXPECT_EQ(status.size, 8);
    EXPECT_EQ(close_file(file), 0);
    EXPECT_EQ(file.handle, NO_HANDLE);
    EXPECT_EQ(close_file(file), RUN_ERROR_FILE_NOT_OPEN);
}

TEST_F(PlatformTest, SequentialTransfersFollowSeekAndCutKeepsThePosition) {
    PlatformFile file = NO_FILE;
    ASSERT_EQ(open_file("log.prn", FileAccess::READ_WRITE, FileCreation::CREATE_EMPTY, file), 0);
    std::size_t moved = 0;
    ASSERT_EQ(write_next(file, "0123456789", 10, moved), 0);
    EXPECT_EQ(cut_file(file, 4), 0);
    EXPECT_EQ(seek_file(file, 2), 0);
    EXPECT_EQ(write_next(file, "xy", 2, moved), 0);
    EXPECT_EQ(sync_file(file), 0);
    EXPECT_EQ(close_file(file), 0);
    EXPECT_EQ(file_text("log.prn"), "01xy");
}

TEST_F(PlatformTest, OpenFailuresGiveTheProgramsNumbers) {
    PlatformFile file = NO_FILE;
    EXPECT_EQ(open_file("missing.REQ", FileAccess::READ, FileCreation::EXISTING, file), RUN_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(file.handle, NO_HANDLE);
    EXPECT_EQ(open_file("no_folder/x.REQ", FileAccess::READ, FileCreation::EXISTING, file), RUN_ERROR_PATH_NOT_FOUND);

    put_file("locked.REQ", "kept");
    fs::permissions("locked.REQ", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(open_file("locked.REQ", FileAccess::READ_WRITE, FileCreation::EXISTING, file), RUN_ERROR_ACCESS_DENIED);
    EXPECT_EQ(open_file("locked.REQ", FileAccess::WRITE, FileCreation::CREATE_EMPTY, file), RUN_ERROR_ACCESS_DENIED);
    EXPECT_EQ(file_text("locked.REQ"), "kept");
    ASSERT_EQ(open_file("locked.REQ", FileAccess::READ, FileCreation::EXISTING, file), 0) << "reading is allowed";
    close_file(file);
}

TEST_F(PlatformTest, NamesAreMatchedWithoutRegardToCase) {
    put_file("apel.prn", "first\r\n");
    PlatformFile file = NO_FILE;
    ASSERT_EQ(open_file("APEL.prn", FileAccess::READ_WRITE, FileCreation::OPEN_OR_CREATE, file), 0);
    std::size_t moved = 0;
    EXPECT_EQ(write_at(file, 7, "second\r\n", 8, moved), 0);
    close_file(file);
    EXPECT_EQ(file_text("apel.prn"), "first\r\nsecond\r\n");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
    EXPECT_EQ(entries, 1u) << "one file under both names";
    EXPECT_EQ(resolve_file_name("APEL.PRN"), "apel.prn") << "the entry's own spelling";
    EXPECT_EQ(resolve_file_name("new.prn"), "new.prn") << "a missing name is kept as given";
}

TEST_F(PlatformTest, ALockedFileIsStillWrittenThroughAnotherHandle) {
    PlatformFile lock = NO_FILE, log = NO_FILE;
    ASSERT_EQ(open_file("ISDN.prn", FileAccess::WRITE, FileCreation::OPEN_OR_CREATE, lock), 0);
    ASSERT_EQ(try_lock_file(lock), 0);
    ASSERT_EQ(open_file("ISDN.prn", FileAccess::READ_WRITE, FileCreation::EXISTING, log), 0);
    std::size_t moved = 0;
    EXPECT_EQ(write_next(log, "Ana 10.0\r\n", 10, moved), 0);
    EXPECT_EQ(moved, 10u);
    char back[10];
    EXPECT_EQ(read_at(log, 0, back, sizeof back, moved), 0);
    EXPECT_EQ(moved, 10u);
    EXPECT_EQ(try_lock_file(log), RUN_ERROR_ACCESS_DENIED) << "held by the first handle";
    close_file(log);
    EXPECT_EQ(close_file(lock), 0);
    EXPECT_EQ(file_text("ISDN.prn"), "Ana 10.0\r\n");
}

// A file open is known by its identity, not by its name: another spelling leads to the
// same file; after a replace the name leads to another, after a remove to none. Windows
// refuses to replace or remove a file that is open (5), so that there the name always
// leads to the open file.
TEST_F(PlatformTest, AnOpenFileIsToldFromTheFileItsNameNowLeadsTo) {
    put_file("Bank.REQ", "old");
    PlatformFile file = NO_FILE;
    ASSERT_EQ(open_file("Bank.REQ", FileAccess::READ_WRITE, FileCreation::EXISTING, file), 0);
    bool same = false;
    EXPECT_EQ(same_file_as_name(file, "BANK.req", same), 0);
    EXPECT_TRUE(same) << "the same file under another spelling";
    uint16_t replaced = replace_file("Bank.REQ", "new");
#ifdef _WIN32
    EXPECT_EQ(replaced, RUN_ERROR_ACCESS_DENIED);
    EXPECT_EQ(same_file_as_name(file, "Bank.REQ", same), 0);
    EXPECT_TRUE(same) << "not replaced";
#else
    ASSERT_EQ(replaced, 0);
    EXPECT_EQ(same_file_as_name(file, "Bank.REQ", same), 0);
    EXPECT_FALSE(same) << "replaced";
    PlatformFile replacement = NO_FILE;
    ASSERT_EQ(open_file("Bank.REQ", FileAccess::READ, FileCreation::EXISTING, replacement), 0);
    EXPECT_EQ(same_file_as_name(replacement, "Bank.REQ", same), 0);
    EXPECT_TRUE(same);
    close_file(replacement);
    ASSERT_EQ(remove_file("Bank.REQ"), 0);
    EXPECT_EQ(same_file_as_name(file, "Bank.REQ", same), 0);
    EXPECT_FALSE(same) << "removed";
#endif
    close_file(file);
}

TEST_F(PlatformTest, ReplaceSwapsTheWholeFileAndLeavesNothingBeside) {
    put_file("Bank.REQ", "old content");
    EXPECT_EQ(replace_file("BANK.req", "new"), 0);
    EXPECT_EQ(file_text("Bank.REQ"), "new");
    EXPECT_EQ(replace_file("fresh.REQ", std::string(100000, 'q')), 0);
    EXPECT_EQ(file_text("fresh.REQ"), std::string(100000, 'q'));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
    EXPECT_EQ(entries, 2u) << "no temporary file is left";

    put_file("locked.REQ", "kept");
    fs::permissions("locked.REQ", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(replace_file("locked.REQ", "lost"), RUN_ERROR_ACCESS_DENIED);
    EXPECT_EQ(file_text("locked.REQ"), "kept");
    fs::create_directory("folder.REQ");
    EXPECT_EQ(replace_file("folder.REQ", "x"), RUN_ERROR_ACCESS_DENIED);
    PlatformFile file = NO_FILE;
    EXPECT_EQ(open_file("folder.REQ", FileAccess::READ, FileCreation::EXISTING, file), RUN_ERROR_ACCESS_DENIED)
        << "only a regular file is opened";
}

TEST_F(PlatformTest, TheStepsOfAReplace) {
    PlatformFile file = NO_FILE;
    std::string first, second;
    ASSERT_EQ(create_new_file("Bank.REQ", first, file), 0);
    std::size_t moved = 0;
    EXPECT_EQ(write_next(file, "new", 3, moved), 0);
    int64_t position = 0;
    EXPECT_EQ(file_position(file, position), 0);
    EXPECT_EQ(position, 3);
    close_file(file);
    ASSERT_EQ(create_new_file("Bank.REQ", second, file), 0);
    close_file(file);
    EXPECT_NE(first, second) << "each new file has a name of its own";
    EXPECT_EQ(first.rfind("Bank.REQ", 0), 0u);

    put_file("Bank.REQ", "old");
    EXPECT_EQ(rename_file(first, "Bank.REQ"), 0);
    EXPECT_EQ(file_text("Bank.REQ"), "new");
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(sync_folder("."), 0);
    EXPECT_EQ(rename_file("none", "other"), RUN_ERROR_FILE_NOT_FOUND);
    std::string target;
    EXPECT_EQ(final_name("Bank.REQ", target), 0);
    EXPECT_TRUE(fs::equivalent(target, "Bank.REQ"));
}

// What every step of a replace leaves when it fails: the old file as it was, nothing
// beside it, and the step told. Each failure is one the system could give.
TEST_F(PlatformTest, AFailedStepOfAReplaceLeavesTheOldFile) {
    auto replaced = [](ReplaceStep expected_step, uint16_t expected_number) {
        ReplaceStep step = ReplaceStep::NONE;
        EXPECT_EQ(replace_file("bank.req", std::string(100000, 'n'), &step), expected_number);
        EXPECT_EQ(step, expected_step);
        EXPECT_EQ(file_text("Bank.REQ"), "old content");
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
        EXPECT_EQ(entries, 1u) << "no temporary file is left";
    };
    put_file("Bank.REQ", "old content");
    {
        SCOPED_TRACE("no free handle for the new file");
        PlatformFault<&PlatformCalls::create_new_file> fault(1, RUN_ERROR_TOO_MANY_OPEN_FILES);
        replaced(ReplaceStep::CREATE, RUN_ERROR_TOO_MANY_OPEN_FILES);
    }
    {
        SCOPED_TRACE("a full disk");
        PlatformFault<&PlatformCalls::write_next> fault(1, RUN_ERROR_DISK_WRITE);
        replaced(ReplaceStep::WRITE, RUN_ERROR_DISK_WRITE);
    }
    {
        SCOPED_TRACE("the sync fails");
        PlatformFault<&PlatformCalls::sync_file> fault(1, RUN_ERROR_GENERAL_FAILURE);
        replaced(ReplaceStep::WRITE, RUN_ERROR_GENERAL_FAILURE);
    }
    {
        SCOPED_TRACE("the close of the new file fails");
        PlatformFault<&PlatformCalls::close_file> fault(1, RUN_ERROR_DISK_WRITE, FailedUse::MADE);
        replaced(ReplaceStep::WRITE, RUN_ERROR_DISK_WRITE);
        EXPECT_EQ(fault.uses(), 1);
    }
    {
        SCOPED_TRACE("the rename is refused");
        PlatformFault<&PlatformCalls::rename_file> fault(1, RUN_ERROR_ACCESS_DENIED);
        replaced(ReplaceStep::WRITE, RUN_ERROR_ACCESS_DENIED);
        EXPECT_EQ(fault.uses(), 1);
    }
    // Every entry is the real one again once its fault has gone.
    EXPECT_EQ(replace_file("bank.req", "new"), 0);
    EXPECT_EQ(file_text("Bank.REQ"), "new");
}

// Pieces small and large, gathered or not, come out whole and in order.
TEST_F(PlatformTest, AReplaceInPiecesWritesThemInOrder) {
    put_file("Page.html", "old");
    std::string expected;
    auto make = [&expected](const PutPiece& put) {
        for (std::size_t size : {std::size_t{1}, std::size_t{0}, std::size_t{70000}, std::size_t{5}, std::size_t{65531},
                                 std::size_t{3}, std::size_t{200000}, std::size_t{7}}) {
            std::string piece(size, static_cast<char>('a' + expected.size() % 26));
            expected += piece;
            put(piece);
        }
    };
    EXPECT_EQ(replace_file_in_pieces("page.HTML", make), 0);
    EXPECT_EQ(file_text("Page.html"), expected);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left";
}

// A write that fails after some pieces have gone to the new file: the old file stands,
// the new one is gone, and what came after is not written.
TEST_F(PlatformTest, AReplaceInPiecesThatFailsPartWayLeavesTheOldFile) {
    put_file("Page.html", "old page");
    PlatformFault<&PlatformCalls::write_next> fault(3, RUN_ERROR_DISK_WRITE);
    ReplaceStep step = ReplaceStep::NONE;
    auto make = [](const PutPiece& put) {
        for (int piece = 0; piece < 40; ++piece) put(std::string(10000, 'n'));
    };
    EXPECT_EQ(replace_file_in_pieces("Page.html", make, &step), RUN_ERROR_DISK_WRITE);
    EXPECT_EQ(step, ReplaceStep::WRITE);
    EXPECT_EQ(fault.uses(), 3) << "no write after the failed one";
    EXPECT_EQ(file_text("Page.html"), "old page");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left";
}

// A long replace sets the disk to work on what it has written as it goes; a disk that
// fails then fails the replace there, as a failed write would.
TEST_F(PlatformTest, ALongReplaceWhoseDiskFailsOnTheWayLeavesTheOldFile) {
    put_file("Page.html", "old page");
    auto make = [](const PutPiece& put) {
        for (int piece = 0; piece < 40; ++piece) put(std::string(1 << 20, 'n'));
    };
    {
        PlatformFault<&PlatformCalls::start_sync> fault(2, RUN_ERROR_DISK_WRITE);
        ReplaceStep step = ReplaceStep::NONE;
        EXPECT_EQ(replace_file_in_pieces("Page.html", make, &step), RUN_ERROR_DISK_WRITE);
        EXPECT_EQ(step, ReplaceStep::WRITE);
        EXPECT_EQ(fault.uses(), 2) << "nothing more is set going after the failure";
        EXPECT_EQ(file_text("Page.html"), "old page");
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
        EXPECT_EQ(entries, 1u) << "no temporary file is left";
    }
    PlatformFault<&PlatformCalls::start_sync> counted(1000, RUN_ERROR_DISK_WRITE);
    EXPECT_EQ(replace_file_in_pieces("Page.html", make), 0);
    EXPECT_EQ(fs::file_size("Page.html"), std::uintmax_t{40} << 20);
    EXPECT_GE(counted.uses(), 4) << "set going as the file grows, not only at its end";
}

TEST_F(PlatformTest, AFaultFailsOnlyTheUseItNames) {
    put_file("a.txt", "a");
    PlatformFault<&PlatformCalls::name_status> fault(2, RUN_ERROR_DISK_READ);
    FileStatus status{};
    EXPECT_EQ(file_status("a.txt", status), 0);
    EXPECT_TRUE(status.exists);
    EXPECT_EQ(file_status("a.txt", status), RUN_ERROR_DISK_READ);
    EXPECT_EQ(file_status("a.txt", status), 0);
    EXPECT_EQ(fault.uses(), 3);
}

TEST_F(PlatformTest, WholeFilesStatusAndRemoval) {
    std::string bytes;
    EXPECT_EQ(read_whole_file("none.txt", bytes), RUN_ERROR_FILE_NOT_FOUND);
    std::string big(200000, 'a');
    big += "\r\n\x1a";
    put_file("Text.txt", big);
    EXPECT_EQ(read_whole_file("TEXT.TXT", bytes), 0);
    EXPECT_EQ(bytes, big);

    FileStatus status{};
    EXPECT_EQ(file_status("none.txt", status), 0) << "a missing file is no failure";
    EXPECT_FALSE(status.exists);
    EXPECT_EQ(file_status("Text.txt", status), 0);
    EXPECT_TRUE(status.exists && status.kind == FileKind::REGULAR);
    EXPECT_EQ(status.size, static_cast<int64_t>(big.size()));
    fs::create_directory("sub");
    EXPECT_EQ(file_status("sub", status), 0);
    EXPECT_TRUE(status.exists && status.kind == FileKind::FOLDER);

    EXPECT_EQ(remove_file("text.txt"), 0);
    EXPECT_FALSE(fs::exists("Text.txt"));
    EXPECT_EQ(remove_file("text.txt"), 0) << "a missing file is no failure";
}

// One file however its name is spelt (a whole path, ".." steps), even while it is held
// open; two files of the same content are two; a name that leads nowhere is no match.
TEST_F(PlatformTest, SameFileByIdentityNotBySpelling) {
    put_file("ISDN.prn", "Ana");
    put_file("copy.prn", "Ana");
    fs::create_directory("sub");
    PlatformFile held = NO_FILE;
    ASSERT_EQ(open_file("ISDN.prn", FileAccess::READ_WRITE, FileCreation::EXISTING, held), 0);
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"ISDN.prn", (folder_ / "ISDN.prn").string(), true},
        {"ISDN.prn", "sub/../ISDN.prn", true},
        {"ISDN.prn", "copy.prn", false},
        {"ISDN.prn", "missing.prn", false},
        {"missing.prn", "missing.prn", false},
        {"ISDN.prn", "sub", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " " + c.b);
        bool same = !c.same;
        EXPECT_EQ(same_file(c.a, c.b, same), 0);
        EXPECT_EQ(same, c.same);
    }
    EXPECT_EQ(close_file(held), 0);
}

TEST(PlatformClock, MonotonicMillisecondsAndTheTimeOfDay) {
    int64_t before = monotonic_clock_ms();
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(30)) {
    }
    int64_t after = monotonic_clock_ms();
    EXPECT_GE(after - before, 29);
    EXPECT_LT(after - before, 30000);

    LocalTime now = local_time();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour < 24 && now.minute < 60 && now.second < 61 && now.hundredths < 100);
    EXPECT_LE(std::abs(now.utc_offset_minutes), 14 * 60);
}

}  // namespace
