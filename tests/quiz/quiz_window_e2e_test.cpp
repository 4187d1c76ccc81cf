// A quiz in terminal windows that are not 80 × 25: the question screen at the top left
// of a larger one, a notice in a smaller one while the counter keeps time, and the
// shell's prompt below the question after a break.
#include <gtest/gtest.h>

#include <string>

#include "tests/quiz/e2e_quiz.h"

namespace {

const int QUESTION_TIMEOUT_MS = 180 * BUILT_TICK_MS + 5000;

TEST(QuizWindow, ALargerWindowShowsTheQuestionAtItsTopLeftAndTheBreakLeavesThePromptBelowIt) {
    std::string folder = make_test_folder();
    write_test_bank(folder, "ISDNCID.REQ", 12);
    PtyHandle t = pty_start(program_path("quiz_isdncid"), folder, {}, 132, 43);
    ASSERT_TRUE(enter_name(t, "Ana Pop")) << pty_screen(t);
    ASSERT_TRUE(wait_question(t, 1)) << pty_screen(t);
    ASSERT_TRUE(pty_wait_text(t, "T = 2/ 180", QUESTION_TIMEOUT_MS)) << pty_screen(t);
    EXPECT_EQ(pty_row(t, 1).substr(0, 7), "Ana Pop");
    EXPECT_EQ(pty_row(t, 1).find("T = "), 59u) << pty_screen(t);
    EXPECT_NE(correct_slot_on_screen(t), 0) << pty_screen(t);
    pty_type(t, "\x03");
    ASSERT_EQ(pty_wait_exit(t), 255);
    EXPECT_EQ(pty_cursor(t), std::make_pair(1, 19)) << pty_screen(t);  // the prompt's row is 18
    EXPECT_EQ(pty_row(t, 18), "          RASPUNS CORECT 1 / 2 / 3 ?");
    EXPECT_NE(pty_row(t, 1).find("^C"), std::string::npos) << pty_screen(t);
    for (int row = 19; row <= 43; ++row) EXPECT_EQ(pty_row(t, row), "") << pty_screen(t);
}

TEST(QuizWindow, ASmallerWindowShowsANoticeWhileTheCounterGoesOnThenTheQuestionWhole) {
    std::string folder = make_test_folder();
    write_test_bank(folder, "ISDNCID.REQ", 12);
    PtyHandle t = pty_start(program_path("quiz_isdncid"), folder, {}, 60, 20);
    const std::string notice = "Mariti fereastra la cel putin 80 x 25 (acum 60 x 20)";
    ASSERT_TRUE(pty_wait_row(t, 1, notice)) << pty_screen(t);
    pty_type(t, "Ana Pop\r");  // typed blind: the name prompt is under the notice
    pty_settle(t, 10 * BUILT_TICK_MS);
    EXPECT_EQ(pty_row(t, 1), notice);
    EXPECT_EQ(pty_row(t, 2), "");
    pty_resize(t, 80, 25);
    ASSERT_TRUE(wait_question(t, 1)) << pty_screen(t);
    std::string counter = pty_row(t, 1).substr(59);
    EXPECT_NE(counter, "T = 0/ 180") << "the counter kept time under the notice";
    int correct = correct_slot_on_screen(t);
    ASSERT_NE(correct, 0) << pty_screen(t);
    pty_type(t, std::to_string(correct));
    EXPECT_TRUE(pty_wait_row(t, 18, "          RASPUNS CORECT 1 / 2 / 3 ?      " + std::to_string(correct) +
                                        "          RASPUNS CORECT"))
        << pty_screen(t);
}

}  // namespace
