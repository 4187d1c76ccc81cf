// The console's 80 × 25 screen in terminal windows of other sizes, through resizes, and
// the shell's prompt after the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/probe_session.h"

namespace {

// The window's top left 80 × 25 shows the model, and the rest of the window is blank.
void expect_window_shows_model(Probe& probe, const ModelDump& model, int columns, int rows) {
    ASSERT_EQ(model.rows.size(), 25u);
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column) {
            char32_t expected = row <= 25 && column <= 80 ? model.rows[row - 1][column - 1] : U' ';
            ASSERT_EQ(pty_cell(probe.terminal, column, row), expected)
                << "cell " << column << "," << row << "\n" << probe.screen();
        }
    EXPECT_EQ(pty_cursor(probe.terminal), std::make_pair(model.cursor_column, model.cursor_row)) << probe.screen();
}

const std::string HUNDRED(100, 'w');

TEST(TerminalWindow, ALargerWindowShowsTheScreenAtItsTopLeftWrappingAndScrollingAsThe80By25) {
    Probe probe({"clear", "text:" + HUNDRED, "move:1:24", "text:above\r\nbottom", "pause", "text:\r\nlast", "move:78:10",
                 "text:wrapped", "dump:model.txt", "wait"},
                {}, 120, 40);
    ModelDump model = wait_dump(probe, "model.txt");
    EXPECT_EQ(pty_row(probe.terminal, 1), std::string(20, 'w')) << probe.screen();  // wrapped at 80, scrolled up
    EXPECT_EQ(pty_row(probe.terminal, 23), "above");  // the scroll moved the screen's 25 rows alone
    EXPECT_EQ(pty_row(probe.terminal, 25), "last");
    expect_window_shows_model(probe, model, 120, 40);
    pty_type(probe.terminal, "x");
    EXPECT_EQ(pty_wait_exit(probe.terminal), 0);
}

TEST(TerminalWindow, AShellCursorBelowRow25BringsItsLineUpToTheScreensLastRow) {
    std::string before;
    for (int line = 1; line <= 30; ++line) before += "line " + std::to_string(line) + "\r\n";
    Probe probe({"text:here", "wait"}, before, 80, 40);
    ASSERT_TRUE(pty_wait_row(probe.terminal, 25, "here")) << probe.screen();
    EXPECT_EQ(pty_row(probe.terminal, 24), "line 30");
    EXPECT_EQ(pty_row(probe.terminal, 1), "line 7");
    EXPECT_EQ(pty_row(probe.terminal, 26), "");
    pty_type(probe.terminal, "x");
    EXPECT_EQ(pty_wait_exit(probe.terminal), 0);
}

// The shell's cursor is asked for only when the program depends on it: a program that
// clears the screen first shows the same whatever the cursor, and never waits for the
// answer; one that writes first still gets its line brought up (above).
TEST(TerminalWindow, AProgramThatClearsFirstNeverAsksWhereTheShellsCursorIs) {
    std::string before;
    for (int line = 1; line <= 30; ++line) before += "line " + std::to_string(line) + "\r\n";
    const struct {
        const char* what;
        std::vector<std::string> steps;
        bool asks;
    } cases[] = {
        {"cleared first", {"clear", "text:top", "move:1:25", "text:" + HUNDRED}, false},
        {"written first", {"text:here", "clear", "text:top"}, true},
        {"moved first", {"move:1:3", "clear", "text:top"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> steps = c.steps;
        steps.push_back("dump:model.txt");
        steps.push_back("wait");
        Probe probe(steps, before, 80, 40);
        expect_window_shows_model(probe, wait_dump(probe, "model.txt"), 80, 40);
        EXPECT_EQ(pty_bytes_answered(probe.terminal) > 0, c.asks);
        pty_type(probe.terminal, "x");
        EXPECT_EQ(pty_wait_exit(probe.terminal), 0);
    }
}

TEST(TerminalWindow, ASmallerWindowShowsANoticeWhileTheProgramGoesOnAndTheWholeScreenOnceItGrows) {
    Probe probe({"clear", "text:first row", "move:1:20", "text:row twenty", "wait", "ticks:30", "text: more",
                 "dump:model.txt", "wait"},
                {}, 40, 12);
    // Wrapped at blanks to the window's width: the rows needed (1 to 20 are in use), how
    // to enlarge, and nothing else.
    // (At start, before the program has written anything, the notice names 1 row.)
    ASSERT_TRUE(pty_wait_row(probe.terminal, 2, "cel puțin 80 × 20, acum are 40 × 12.")) << probe.screen();
    EXPECT_EQ(pty_row(probe.terminal, 1), "Fereastra este prea mică: e nevoie de");
    EXPECT_EQ(pty_row(probe.terminal, 4), "alegeți un font mai mic.");
    EXPECT_EQ(pty_row(probe.terminal, 3), "Măriți fereastra (maximizați-o) sau");
    for (int row = 5; row <= 12; ++row) EXPECT_EQ(pty_row(probe.terminal, row), "") << probe.screen();
    pty_type(probe.terminal, "x");  // the program goes on: its ticks, then the dump
    ModelDump model = wait_dump(probe, "model.txt");
    EXPECT_EQ(pty_row(probe.terminal, 1), "Fereastra este prea mică: e nevoie de") << probe.screen();

    pty_resize(probe.terminal, 79, 30);  // still too narrow
    ASSERT_TRUE(pty_wait_row(probe.terminal, 1,
                             "Fereastra este prea mică: e nevoie de cel puțin 80 × 20, acum are 79 × 30."))
        << probe.screen();
    pty_resize(probe.terminal, 80, 25);
    ASSERT_TRUE(pty_wait_row(probe.terminal, 20, "row twenty more")) << probe.screen();
    EXPECT_EQ(pty_row(probe.terminal, 1), "first row" + std::string(60, ' ') + "30");
    expect_window_shows_model(probe, model, 80, 25);

    pty_resize(probe.terminal, 60, 20);
    ASSERT_TRUE(pty_wait_row(probe.terminal, 2, "acum are 60 × 20.")) << probe.screen();
    pty_type(probe.terminal, "x");
    // At the end the screen that could not be seen is written out as lines, for the shell.
    EXPECT_EQ(pty_wait_exit(probe.terminal), 0);
    EXPECT_EQ(pty_row(probe.terminal, 19), "row twenty more") << probe.screen();
    EXPECT_EQ(pty_cursor(probe.terminal), std::make_pair(1, 20));
}

TEST(TerminalWindow, EveryResizeDrawsTheWholeScreenAgainSoNothingStaleStays) {
    Probe probe({"clear", "text:T = 9/ 180", "move:1:3", "text:question", "dump:model.txt", "wait"});
    ModelDump model = wait_dump(probe, "model.txt");
    pty_show(probe.terminal, "\x1b[2;60H9\x1b[1;1Hnoise");  // left behind by a terminal's reflow
    pty_resize(probe.terminal, 100, 30);
    ASSERT_TRUE(pty_wait_row(probe.terminal, 1, "T = 9/ 180") && pty_wait_row(probe.terminal, 2, "")) << probe.screen();
    pty_settle(probe.terminal, 20);
    expect_window_shows_model(probe, model, 100, 30);
    pty_show(probe.terminal, "\x1b[2;60H9");
    pty_resize(probe.terminal, 80, 25);  // smaller, but large enough
    ASSERT_TRUE(pty_wait_row(probe.terminal, 2, "")) << probe.screen();
    pty_settle(probe.terminal, 20);
    expect_window_shows_model(probe, model, 80, 25);
    pty_type(probe.terminal, "x");
    EXPECT_EQ(pty_wait_exit(probe.terminal), 0);
}

TEST(TerminalEnds, TheShellsPromptStartsOnAFreshLineBelowWhatTheProgramLeft) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        int columns, rows;
        const char* shown;  // on the screen once the program waits
        const char* key;    // typed then
        int exit_code;
        std::pair<int, int> prompt;  // where the terminal's cursor is after the end
        int kept_row;                // a row that must still read `kept`
        const char* kept;
    };
    const Case cases[] = {
        {"Ctrl-C above the last row written", {"text:one\r\ntwo\r\nthree", "move:10:1", "keys"}, 80, 25, "1:", "\x03", 255,
         {1, 4}, 1, "one      1:^C"},
        {"a normal end with the cursor high up", {"text:a\r\nb\r\nc\r\nd", "move:3:1", "wait"}, 80, 25, "d", "x", 0, {1, 5},
         4, "d"},
        {"a line end already below everything", {"text:a\r\n", "wait"}, 80, 25, "a", "x", 0, {1, 2}, 1, "a"},
        {"the last row written is the window's last", {"move:1:25", "text:bottom", "move:1:1", "keys"}, 80, 25, "1:",
         "\x03", 255, {1, 25}, 24, "bottom"},
        {"below the screen's rows in a taller window", {"move:1:25", "text:bottom", "move:1:1", "keys"}, 80, 30,
         "1:", "\x03", 255, {1, 26}, 25, "bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe(c.steps, {}, c.columns, c.rows);
        ASSERT_TRUE(pty_wait_text(probe.terminal, c.shown)) << probe.screen();
        pty_type(probe.terminal, c.key);
        ASSERT_EQ(pty_wait_exit(probe.terminal), c.exit_code) << probe.screen();
        EXPECT_EQ(pty_cursor(probe.terminal), c.prompt) << probe.screen();
        EXPECT_EQ(pty_row(probe.terminal, c.kept_row), c.kept) << probe.screen();
    }
}

}  // namespace
