// The screen model through the scripted device: cursor placement and the byte rules
// of console output.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "tests/support/scripted_device.h"

namespace {

struct Cursor {
    int column;
    int row;
};

Cursor cursor() { return {console().cursor_column(), console().cursor_row()}; }

void expect_cursor(int column, int row) {
    EXPECT_EQ(console().cursor_column(), column);
    EXPECT_EQ(console().cursor_row(), row);
}

TEST(MoveCursor, OutOfRangeLeavesTheCursorWhereItWas) {
    struct Case { uint8_t column, row; };
    for (Case c : {Case{0, 2}, Case{81, 1}, Case{1, 26}, Case{0, 0}, Case{255, 255}}) {
        script_reset();
        console().move_cursor(7, 9);
        console().move_cursor(c.column, c.row);
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        expect_cursor(7, 9);
    }
    script_reset();
    console().move_cursor(80, 25);
    expect_cursor(80, 25);
    console().move_cursor(1, 1);
    expect_cursor(1, 1);
}

TEST(ConsoleWrite, ControlBytesMoveTheCursorAndPrintNothing) {
    struct Case {
        const char* what;
        Cursor start;
        std::string bytes;
        Cursor end;
        int bells;
    };
    const Case cases[] = {
        {"bell stays", {10, 3}, "\a", {10, 3}, 1},
        {"backspace one left", {10, 3}, "\b", {9, 3}, 0},
        {"backspace stops at column 1", {1, 3}, "\b\b", {1, 3}, 0},
        {"line feed keeps the column", {10, 3}, "\n", {10, 4}, 0},
        {"carriage return to column 1", {10, 3}, "\r", {1, 3}, 0},
        {"tab is shown and moves one", {10, 3}, "\t", {11, 3}, 0},
        {"other control codes are shown", {10, 3}, std::string("\x1b\x01\0", 3), {13, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script_reset();
        console().move_cursor(static_cast<uint8_t>(c.start.column), static_cast<uint8_t>(c.start.row));
        console().write(c.bytes);
        expect_cursor(c.end.column, c.end.row);
        EXPECT_EQ(script_bells(), c.bells);
    }
}

TEST(ConsoleWrite, BackspaceErasesNothingAndTabLeavesItsByte) {
    script_reset();
    console().write("ab\b\tz");
    EXPECT_EQ(script_row(1), "a\tz");
    expect_cursor(4, 1);
}

// Long texts are taken many bytes at a time: a code must act wherever it falls in them,
// and a low byte that is shown must not end the text.
TEST(ConsoleWrite, LongTextsKeepTheByteRulesWhereverACodeFalls) {
    struct Case {
        const char* what;
        Cursor start;
        std::string bytes;
        std::string row_1, row_2;
        Cursor end;
        int bells;
    };
    const std::string row_end = std::string(69, ' ') + "0123456789A";
    const Case cases[] = {
        {"line end inside the second eight", {1, 1}, "abcdefghij\r\nklmnopqrstuvw", "abcdefghij", "klmnopqrstuvw", {14, 2}, 0},
        {"backspace first of the second eight", {1, 1}, "abcdefgh\bZ", "abcdefgZ", "", {9, 1}, 0},
        {"line feed among the last few", {1, 1}, "0123456789A\n", "0123456789A", "", {12, 2}, 0},
        {"shown tab, then text up to a bell", {1, 1}, "0123456\t89ABCDEFG\a", "0123456\t89ABCDEFG", "", {18, 1}, 1},
        {"no code, the last few after two eights", {1, 1}, "0123456789ABCDEFGHIJ", "0123456789ABCDEFGHIJ", "", {21, 1}, 0},
        {"into the last column and on", {70, 1}, "0123456789AB", row_end, "B", {2, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script_reset();
        console().move_cursor(static_cast<uint8_t>(c.start.column), static_cast<uint8_t>(c.start.row));
        console().write(c.bytes);
        EXPECT_EQ(script_row(1), c.row_1);
        EXPECT_EQ(script_row(2), c.row_2);
        expect_cursor(c.end.column, c.end.row);
        EXPECT_EQ(script_bells(), c.bells);
    }
}

TEST(ConsoleWrite, LastColumnWrapsAtOnce) {
    script_reset();
    console().move_cursor(80, 3);
    console().write("X");
    EXPECT_EQ(screen_cell(console().screen, 80, 3).character, 'X');
    expect_cursor(1, 4);
}

TEST(ConsoleWrite, LineFeedInTheLastRowScrolls) {
    script_reset();
    console().write("top\r\nsecond");
    console().move_cursor(5, 25);
    console().write("bottom\n");
    EXPECT_EQ(script_row(1), "second");
    EXPECT_EQ(script_row(24), "    bottom");
    EXPECT_EQ(script_row(25), "");
    expect_cursor(11, 25);
    EXPECT_EQ(console().screen.damage.scrolls, 1u);
}

TEST(ConsoleWrite, BottomRightCellScrollsAtOnce) {
    script_reset();
    console().write("top\r\nsecond");
    console().move_cursor(1, 25);
    std::string eighty;
    for (int i = 0; i < 80; ++i) eighty += static_cast<char>('0' + i % 10);
    console().write(eighty);
    EXPECT_EQ(script_row(1), "second");
    EXPECT_EQ(script_row(24), eighty);
    EXPECT_EQ(script_row(25), "");
    expect_cursor(1, 25);
    EXPECT_EQ(console().screen.damage.scrolls, 1u);
}

TEST(ClearScreen, BlanksEveryCellInTheAttributeAndHomesTheCursor) {
    script_reset();
    screen_start(console().screen, 80, 25, 40, 12, 0x9E);  // a blinking colour under the cursor at start
    EXPECT_EQ(console().screen.text_attribute, 0x1E);
    EXPECT_EQ(cursor().column, 40);
    console().write("abc\r\n\r\nxyz");
    console().clear_screen();
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(script_row(row), "");
    EXPECT_EQ(screen_cell(console().screen, 80, 25).attribute, 0x1E);
    expect_cursor(1, 1);
}

TEST(Screen, UsesTheSizeFoundAtStart) {
    script_reset(40, 10);
    console().move_cursor(41, 1);
    console().move_cursor(1, 11);
    expect_cursor(1, 1);
    console().write("top\r\n");
    console().move_cursor(40, 10);
    console().write("Z");
    EXPECT_EQ(script_row(1), "");
    EXPECT_EQ(script_row(9), std::string(39, ' ') + "Z");
    expect_cursor(1, 10);
}

}  // namespace
