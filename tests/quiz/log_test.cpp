// The results log: created when missing, appended to otherwise, the file's end put
// right first, the line's layout, a log that cannot be written, names matched without
// case, the wait for a lock that another holds, and a write that does not go whole.
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/lock_wait.h"
#include "quiz/quiz.h"
#include "quiz/results_append.h"
#include "results/journal_format.h"
#include "tests/quiz/quiz_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scripted_device.h"
#include "tests/support/special_files.h"
#ifndef _WIN32
#include "tests/support/transfer_failure.h"
#endif

namespace {

class ResultsLogTest : public QuizFolderTest {
protected:
    // The flow's append for one finished test; the exit code (0 when all went well).
    // Keys and breaks scripted beforehand stay.
    int append_result(const std::string& name, double grade, const QuizBuild& build = TEST_BUILD,
                      bool keep_script = false) {
        if (!keep_script) script_reset();
        Quiz& quiz = new_test_quiz();
        quiz.build = &build;
        set_counted(quiz.student_name, name);
        quiz.grade = grade;
        return script_run([] {
            append_results(test_quiz());
            console().end_program(0);
        });
    }
};

const std::string ION_LINE = "Ion" + std::string(27, ' ') + "5.5 / 10 intr.\r\n";
const std::string ANA_LINE = "Ana                           9.0 / 10 intr.\r\n";

// The lock of the log held by another open, as another quiz holds it while it writes.
struct OtherHolder {
    PlatformFile file = NO_FILE;
    explicit OtherHolder(const char* name) {
        EXPECT_EQ(open_file(name, FileAccess::READ_WRITE, FileCreation::OPEN_OR_CREATE, file), 0);
        EXPECT_EQ(try_lock_file(file), 0);
    }
    ~OtherHolder() { close_file(file); }
};

struct LineCase {
    int name_length;
    double grade;
    int blanks;
    const char* grade_text;
};

// Names of up to 29 characters fill 30 columns, longer ones get one blank; the grade
// has no leading blank and 10.0 takes four characters.
const LineCase LINE_CASES[] = {
    {0, 10.0, 30, "10.0"}, {28, 7.5, 2, "7.5"}, {29, 0.5, 1, "0.5"}, {30, 0.0, 1, "0.0"}, {40, 10.0, 1, "10.0"},
};

TEST_F(ResultsLogTest, MissingLogIsCreatedWithTheOneLine) {
    for (const LineCase& c : LINE_CASES) {
        SCOPED_TRACE(c.name_length);
        std::filesystem::remove(TEST_BUILD.log_name);
        std::string name(static_cast<std::size_t>(c.name_length), 'n');
        ASSERT_EQ(append_result(name, c.grade), 0);
        EXPECT_EQ(read_file(TEST_BUILD.log_name),
                  name + std::string(static_cast<std::size_t>(c.blanks), ' ') + c.grade_text + " / 10 intr.\r\n");
    }
}

struct AppendCase {
    const char* what;
    std::string before;
    std::string kept;
};

const AppendCase APPEND_CASES[] = {
    {"an existing empty log", "", ""},
    {"lines before stay", ANA_LINE, ANA_LINE},
    {"a closing mark and the marks, blanks and line ends after it go", std::string("A\r\n\x1a\x1a \r\n\x1a", 9),
     "A\r\n"},
    {"lines after a mark stay, the mark alone goes", "A\r\n\x1a" + ANA_LINE, "A\r\n" + ANA_LINE},
    {"an unfinished line after a mark stays and is ended", "A\r\n\x1ajunk", "A\r\njunk\r\n"},
    {"an unfinished last line gets its line end", "A", "A\r\n"},
    {"a last line ended by a bare CR gets only the LF", "A\r", "A\r\n"},
    {"a line ended by LF alone is finished", "A\n", "A\n"},
    {"the line before a closing mark is ended", std::string("A\x1a", 2), "A\r\n"},
    {"a mark before the last 128 bytes stays", "\x1a" + std::string(200, 'z') + "\r\n",
     "\x1a" + std::string(200, 'z') + "\r\n"},
};

TEST_F(ResultsLogTest, ExistingLogIsAppendedToAfterItsEndIsPutRight) {
    for (const AppendCase& c : APPEND_CASES) {
        SCOPED_TRACE(c.what);
        write_file(TEST_BUILD.log_name, c.before);
        ASSERT_EQ(append_result("Ion", 5.5), 0);
        EXPECT_EQ(read_file(TEST_BUILD.log_name), c.kept + ION_LINE);
    }
}

// A read-only log stops the program with 5 and keeps every byte; nothing is created beside it.
TEST_F(ResultsLogTest, LogThatCannotBeWrittenStopsWith5Unchanged) {
    const std::string before = ANA_LINE;
    write_file(TEST_BUILD.log_name, before);
    ASSERT_EQ(chmod(TEST_BUILD.log_name, 0444), 0);
    EXPECT_EQ(append_result("Ion", 5.5), 5);
    EXPECT_EQ(read_file(TEST_BUILD.log_name), before);
    EXPECT_EQ(test_quiz().results_log_lock.handle, NO_HANDLE);
}

// A log name that stands for no regular file is never opened (a FIFO would wait for a
// reader for good): the test stops with 5 at once and the thing is left as it was.
TEST_F(ResultsLogTest, LogThatIsNoFileStopsWith5AtOnce) {
    for (SpecialFile kind : special_files_made_here()) {
        SCOPED_TRACE(special_file_kind(kind));
        remove_path(TEST_BUILD.log_name);
        ASSERT_TRUE(make_special_file(TEST_BUILD.log_name, kind));
        EXPECT_EQ(append_result("Ion", 5.5), 5);
        EXPECT_EQ(test_quiz().results_log_lock.handle, NO_HANDLE);
    }
}

// "APEL.prn" finds a log kept as "apel.prn"; no second file appears.
TEST_F(ResultsLogTest, LogNameIsMatchedWithoutCase) {
    constexpr QuizBuild UPPER = {"quiz_upper", "X.REQ", "APEL.prn", TEST_TICK_MS, DrawMapping::SCALED};
    write_file("apel.prn", "A\r\n");
    ASSERT_EQ(append_result("Ion", 1.0, UPPER), 0);
    EXPECT_EQ(read_file("apel.prn"), "A\r\nIon" + std::string(27, ' ') + "1.0 / 10 intr.\r\n");
    int logs = 0;  // beside the journal, which the append makes too
    for (const auto& entry : std::filesystem::directory_iterator("."))
        logs += same_without_case(entry.path().extension().string(), ".prn");
    EXPECT_EQ(logs, 1);
}

// Once released, the lock is free again for the next test to finish.
TEST_F(ResultsLogTest, LockIsFreeAfterTheRelease) {
    ASSERT_EQ(append_result("Ion", 1.0), 0);
    EXPECT_EQ(test_quiz().results_log_lock.handle, NO_HANDLE);
    PlatformFile other = NO_FILE;
    ASSERT_EQ(open_file(TEST_BUILD.log_name, FileAccess::READ_WRITE, FileCreation::EXISTING, other), 0);
    EXPECT_EQ(try_lock_file(other), 0);
    close_file(other);
}

// A log held open from start-up (an exam folder's, which the student may not open by
// name) takes the line through its descriptor, whatever now stands under the name, and
// its lock is let go although the held descriptor stays open.
TEST_F(ResultsLogTest, HeldLogTakesTheLineAndLetsTheLockGo) {
    const std::string before = "Ana                           9.0 / 10 intr.\r\n";
    write_file(TEST_BUILD.log_name, before);
    PlatformFile held = NO_FILE;
    ASSERT_EQ(open_file(TEST_BUILD.log_name, FileAccess::READ_WRITE, FileCreation::EXISTING, held), 0);
    hold_open_file(TEST_BUILD.log_name, held, FileAccess::READ_WRITE);
    ASSERT_EQ(rename(TEST_BUILD.log_name, "moved.prn"), 0);
    write_file(TEST_BUILD.log_name, "");
    ASSERT_EQ(append_result("Ion", 1.0), 0);
    EXPECT_EQ(read_file("moved.prn"), before + "Ion" + std::string(27, ' ') + "1.0 / 10 intr.\r\n");
    EXPECT_EQ(read_file(TEST_BUILD.log_name), "");
    PlatformFile other = NO_FILE;
    ASSERT_EQ(open_file("moved.prn", FileAccess::READ_WRITE, FileCreation::EXISTING, other), 0);
    EXPECT_EQ(try_lock_file(other), 0);
    close_file(other);
    release_held_files();
}

// Another quiz holding the lock for longer than the bound (a student stopped it while
// it wrote): after a second the last row names the log, and at the bound the line and
// the rows go on the disk all the same, each whole at the end.
TEST_F(ResultsLogTest, AHolderThatDoesNotLetGoDelaysTheResultByTheBoundAlone) {
    write_file(TEST_BUILD.log_name, ANA_LINE);
    const std::string journal = journal_name(TEST_BUILD.log_name);
    write_file(journal, "header\n");
    OtherHolder holder(TEST_BUILD.log_name);
    ASSERT_EQ(append_result("Ion", 5.5), 0);
    EXPECT_EQ(script_clock(), 3000);
    EXPECT_EQ(script_row(25),
              "Se asteapta fisierul " + std::string(TEST_BUILD.log_name) + ", folosit de alt program ...");
    EXPECT_EQ(read_file(TEST_BUILD.log_name), ANA_LINE + ION_LINE);
    std::string rows = read_file(journal);
    EXPECT_EQ(rows.rfind("header\n", 0), 0u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 11);
}

struct WaitBreakCase {
    const char* what;
    int64_t break_at_ms;
    bool notice;
};

// The break key ends a waiting program at once, before the notice or after it, and
// nothing is written.
const WaitBreakCase WAIT_BREAKS[] = {
    {"within the first second: no notice yet", 500, false},
    {"after the notice", 2000, true},
};

TEST_F(ResultsLogTest, TheBreakKeyEndsTheWaitWritingNothing) {
    for (const WaitBreakCase& c : WAIT_BREAKS) {
        SCOPED_TRACE(c.what);
        write_file(TEST_BUILD.log_name, ANA_LINE);
        std::filesystem::remove(journal_name(TEST_BUILD.log_name));
        OtherHolder holder(TEST_BUILD.log_name);
        script_reset();
        script_break(c.break_at_ms);
        EXPECT_EQ(append_result("Ion", 5.5, TEST_BUILD, true), 255);
        EXPECT_LT(script_clock(), c.break_at_ms + LOCK_RETRY_MS + 1);
        EXPECT_EQ(script_output().find("Se asteapta") != std::string::npos, c.notice);
        EXPECT_EQ(read_file(TEST_BUILD.log_name), ANA_LINE);
        EXPECT_FALSE(std::filesystem::exists(journal_name(TEST_BUILD.log_name)));
    }
}

// A write that the disk takes only in part (a full disk) is taken back: the log or the
// journal is cut to its length before, the mark cut undone, and the program stops with
// 101; a line already on the disk stays when the rows are what failed.
TEST_F(ResultsLogTest, AnAppendThatDoesNotGoWholeIsTakenBack) {
    const std::string journal = journal_name(TEST_BUILD.log_name);
    const std::string with_mark = ANA_LINE + std::string("\x1a\x1a", 2);
    struct TornCase {
        const char* what;
        std::string log_before;
        int64_t room;  // bytes the disk takes beyond the larger file
        bool line_kept;
    } cases[] = {
        {"the line torn", ANA_LINE, 10, false},
        {"the line torn where a closing mark stood", with_mark, 4, false},
        {"the rows torn after the line", ANA_LINE, static_cast<int64_t>(ION_LINE.size()) + 20, true},
    };
    for (const TornCase& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(TEST_BUILD.log_name, c.log_before);
        write_file(journal, "header\n");
        int code;
        {
            FileSizeLimit limit(static_cast<int64_t>(c.log_before.size()) + c.room);
            if (!limit.active) GTEST_SKIP() << "no file size limit here";
            code = append_result("Ion", 5.5);
        }
        EXPECT_EQ(code, 101);
        EXPECT_EQ(read_file(TEST_BUILD.log_name), c.line_kept ? c.log_before + ION_LINE : c.log_before);
        EXPECT_EQ(read_file(journal), "header\n");
        EXPECT_NE(script_output().find("Runtime error 101 at "), std::string::npos);
    }
}

#ifndef _WIN32
// A rewrite of the end that the disk fails part-way is taken back as a torn one is, and
// the program stops with the disk's own error.
TEST_F(ResultsLogTest, ARewriteThatTheDiskFailsPartWayIsTakenBackWithItsError) {
    const std::string journal = journal_name(TEST_BUILD.log_name);
    const std::string with_mark = ANA_LINE + std::string("\x1a\x1a", 2);
    write_file(TEST_BUILD.log_name, with_mark);
    write_file(journal, "header\n");
    int code;
    {
        TransferFailure failure(Transfer::WRITE_AT, 1, 10);
        ASSERT_TRUE(failure.ready());
        code = append_result("Ion", 5.5);
        EXPECT_GE(failure.uses(), 2) << "the end put back as it was";
    }
    EXPECT_EQ(code, RUN_ERROR_GENERAL_FAILURE);
    EXPECT_EQ(read_file(TEST_BUILD.log_name), with_mark);
    EXPECT_EQ(read_file(journal), "header\n");
    EXPECT_NE(script_output().find("Runtime error 162 at "), std::string::npos);
}
#endif

}  // namespace
