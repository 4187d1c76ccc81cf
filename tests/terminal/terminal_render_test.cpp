// The renderer: the bytes sent to a terminal for each change of the screen model.
#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "console/terminal_render.h"
#include "tests/support/scripted_device.h"

namespace {

// A model as found at start-up with the cursor at (column, row), and the view of a
// terminal that shows whatever it showed before. Each step returns what is sent for it
// with the cursor placed, as before the program waits.
struct Rendering {
    TerminalView view{};

    explicit Rendering(int column = 1, int row = 1) {
        script_reset();
        screen_start(80, 25, column, row, DEFAULT_ATTRIBUTE);
        render_start(view, screen);
    }
    std::string write(std::string_view bytes) {
        console_show(bytes);
        return placed(cells(bytes));
    }
    std::string move(int column, int row) {
        move_cursor(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
        return placed(cells({}));
    }
    std::string clear() {
        clear_screen();
        return placed(cells({}));
    }
    std::string cells(std::string_view written) { return render_changes(view, screen, written); }
    std::string placed(std::string sent) { return sent + render_cursor(view, screen); }
};

TEST(TerminalRender, AWriteAtTheCursorSendsItsGlyphsAlone) {
    Rendering r(5, 10);
    EXPECT_EQ(r.write("Hi"), "Hi");
    EXPECT_EQ(r.write("\xC7\x01"), "ă☺");
    EXPECT_EQ(r.write(std::string(1, '\0')), " ");
    EXPECT_EQ(render_changes(r.view, screen, {}), "");  // nothing changed: nothing sent
}

TEST(TerminalRender, TheCursorIsPlacedWhereTheModelHasIt) {
    Rendering r;
    EXPECT_EQ(r.move(30, 7), "\x1b[7;30H");
    EXPECT_EQ(r.move(1, 25), "\x1b[25H");
    EXPECT_EQ(r.write("ab\b"), "ab\x1b[25;2H");
    EXPECT_EQ(r.write("\r"), "\x1b[25H");
}

TEST(TerminalRender, ATickDisplaySendsOnlyTheChangedDigitsAndTwoCursorPlacements) {
    Rendering r;
    r.write("Intrebarea 1");
    EXPECT_EQ(r.move(70, 1), "\x1b[1;70H");
    EXPECT_EQ(r.write("119"), "119");
    EXPECT_EQ(r.move(13, 1), "\x1b[1;13H");
    r.move(70, 1);
    EXPECT_EQ(r.write("120"), "120");  // resending the unchanged 1 is cheaper than placing the cursor
    EXPECT_EQ(r.move(13, 1), "\x1b[1;13H");
}

TEST(TerminalRender, WritesThatChangeNothingPlaceNoCursorTillTheProgramWaits) {
    Rendering r;
    r.write("T = 119/ 180");
    r.move(1, 3);
    // The next tick display: six writes, one changed cell, one placement to reach it.
    move_cursor(1, 1);
    std::string sent = r.cells({});
    for (std::string_view part : {"T = ", "120", "/", " 180"}) {
        console_show(part);
        sent += r.cells(part);
    }
    move_cursor(1, 3);
    sent += r.cells({});
    EXPECT_EQ(sent, "\x1b[1;6H20");
    EXPECT_EQ(render_cursor(r.view, screen), "\x1b[3H");
    EXPECT_EQ(render_cursor(r.view, screen), "");
}

TEST(TerminalRender, ShortGapsAreResentLongOnesSkippedWithACursorPlacement) {
    Rendering r;
    r.write("abcdefghij");
    r.move(1, 1);
    EXPECT_EQ(r.write("Xbcdefghi"), "X\x1b[1;10H");
    r.move(1, 1);
    EXPECT_EQ(r.write("XbcYefghiJ"), "XbcY\x1b[1;10HJ");
    r.move(1, 1);
    EXPECT_EQ(r.write("XbcYefgHiJ"), "\x1b[1;8HH\x1b[1;11H");
}

TEST(TerminalRender, TheModelsScrollScrollsTheTerminal) {
    Rendering r;
    r.write("top");
    r.move(1, 25);
    EXPECT_EQ(r.write("x\r\ny"), "\n\x1b[24Hx\x1b[25Hy");
    EXPECT_EQ(r.view.cells[0], FOREIGN_CELL);  // "top" scrolled off, row 2 came up
    EXPECT_EQ(r.view.cells[23 * 80], 'x');
}

TEST(TerminalRender, TheBottomRightCellScrollsAndTheCursorIsPlacedAfterIt) {
    Rendering r;
    r.move(80, 25);
    std::string sent = r.write("R");
    EXPECT_EQ(sent, "\x1b[25H\n\x1b[24;80HR\x1b[25H");
}

TEST(TerminalRender, TheBellRingsOncePerBell) {
    Rendering r;
    EXPECT_EQ(r.write("\a\a"), "\a\a");
}

TEST(TerminalRender, NeverAColourCode) {
    Rendering r;
    std::string sent = r.write("text") + r.clear() + r.write(std::string(2000, 'x'));
    EXPECT_EQ(sent.find('m'), std::string::npos);
}

TEST(TerminalRender, WhatTheTerminalShowedBeforeStaysUntilTheProgramWritesThere) {
    Rendering r(1, 3);
    EXPECT_EQ(r.move(5, 1), "\x1b[1;5H");  // the model's blanks were never written: kept
    EXPECT_EQ(r.move(1, 1), "\x1b[1H");    // a blank model at (1, 1) is no clear
    EXPECT_EQ(r.move(1, 3), "\x1b[3H");
    EXPECT_EQ(r.write("  x"), "  x");  // blanks written over old text replace it
}

TEST(TerminalRender, AClearedModelBlanksTheWholeTerminalAtOnce) {
    Rendering r(1, 3);
    r.write("abc");
    EXPECT_EQ(r.clear(), "\x1b[2J\x1b[1H");
    EXPECT_EQ(r.clear(), "");
}

TEST(TerminalRender, ARedrawClearsTheTerminalAndSendsEveryWrittenCellOnce) {
    Rendering r(1, 3);  // rows 1 and 2 show what was there before
    r.write("AB\a");
    r.move(10, 20);
    r.write("x");
    r.move(5, 5);
    EXPECT_EQ(render_redraw(r.view, screen), "\x1b[H\x1b[2J\x1b[3HAB\x1b[20;10Hx\x1b[5;5H");  // the bell not again
    EXPECT_EQ(r.write("y"), "y");
    EXPECT_EQ(r.write("\r"), "\x1b[5H");
}

TEST(TerminalRender, PlainOutputIsTheGlyphsAndTheFourCodes) {
    EXPECT_EQ(render_plain(std::string("A\xC7\r\n\a\b\x01\x7F\t", 9) + std::string(1, '\0')), "Aă\r\n\a\b☺⌂○ ");
}

}  // namespace
