// A bank typed in with bankedit is the bank that quiz_isdncid takes: a whole test runs
// on it and every answer typed first in the editor counts as the correct one.
#include <string>

#include "tests/editor/e2e_support.h"

namespace {

// The slot (1 to 3) whose answer line shows the record's first answer, or 0.
int correct_slot(PtyTerminal* t, const std::string& question) {
    std::string correct = std::string(1, 'A').append(question, 1).append(1, '1');
    for (int slot = 1; slot <= 3; ++slot)
        if (pty_row(t, 8 + 2 * slot) == std::to_string(slot) + ".   " + correct) return slot;
    return 0;
}

TEST_F(EditorPtyTest, QuizRunsATestOnABankWrittenByBankedit) {
    PtyTerminal* t = start("bankedit");
    ASSERT_NO_FATAL_FAILURE(create_thirty_records(t));
    type_line(t, "x");
    ASSERT_EQ(pty_wait_exit(t), 0);
    stop();

    t = start("quiz_isdncid");
    ASSERT_SCREEN_ROW(t, 1, " Numele studentului");
    type_line(t, "Ana Pop");
    for (int q = 1; q <= 10; ++q) {
        SCOPED_TRACE("question " + std::to_string(q));
        ASSERT_SCREEN_TEXT(t, " INTREBAREA NR.  " + std::to_string(q));
        ASSERT_SCREEN_TEXT(t, "RASPUNS CORECT 1 / 2 / 3 ?");
        std::string question = pty_row(t, 7);
        int slot = correct_slot(t, question);
        ASSERT_NE(slot, 0) << pty_screen(t);
        pty_type(t, std::to_string(slot));
        ASSERT_SCREEN_TEXT(t, "?      " + std::to_string(slot) + "          RASPUNS CORECT");
        pty_type(t, " ");
    }
    // Ten first answers in time: the top grade, on the screen and in the log.
    ASSERT_SCREEN_ROW(t, 9, std::string(30, ' ') + "NOTA : 10.0");
    ASSERT_SCREEN_ROW(t, 4, std::string(27, ' ') + "F O A R T E    B I N E");
    EXPECT_EQ(read_file(path("ISDN.prn")), "Ana Pop" + std::string(23, ' ') + "10.0 / 10 intr.\r\n");
    pty_type(t, " ");
    ASSERT_EQ(pty_wait_exit(t), 0);
}

}  // namespace
