// The renderer: the bytes sent to a terminal for each change of the screen model, and a
// real terminal emulator fed with them ending equal to the model.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>
#include <tuple>
#include <vector>

#include "console/code_page.h"
#include "console/screen.h"
#include "devices/terminal_render.h"

namespace {

// A model as found at start-up with the cursor at (column, row), and the view of a
// terminal that shows whatever it showed before. Each step returns what is sent for it
// with the cursor placed, as before the program waits.
// What is sent is taken as shown: the damage starts afresh, as the console has it.
struct Rendering {
    ScreenModel screen{};
    TerminalView view{};

    explicit Rendering(int column = 1, int row = 1) {
        screen_start(screen, 80, 25, column, row, DEFAULT_ATTRIBUTE);
        render_start(view, screen);
    }
    void show(std::string_view bytes) { screen_write(screen, bytes); }
    void place(int column, int row) { screen_place_cursor(screen, column, row); }
    std::string write(std::string_view bytes) {
        show(bytes);
        return placed(cells());
    }
    std::string move(int column, int row) {
        place(column, row);
        return placed(cells());
    }
    std::string clear() {
        screen_clear(screen);
        return placed(cells());
    }
    std::string cells() {
        std::string out;
        render_changes(out, view, screen);
        screen_damage_shown(screen);
        return out;
    }
    std::string redraw() {
        std::string out;
        render_redraw(out, view, screen);
        screen_damage_shown(screen);
        return out;
    }
    std::string placed(std::string sent) {
        render_cursor(sent, view, screen);
        return sent;
    }
};

std::string repeated(int times, const std::string& text) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(TerminalRender, AWriteAtTheCursorSendsItsGlyphsAlone) {
    Rendering r(5, 10);
    EXPECT_EQ(r.write("Hi"), "Hi");
    EXPECT_EQ(r.write("\xC7\x01"), "ă☺");
    EXPECT_EQ(r.write(std::string(1, '\0')), " ");
    EXPECT_EQ(r.cells(), "");  // nothing changed: nothing sent
}

TEST(TerminalRender, TheCursorTakesTheShortestWayToWhereTheModelHasIt) {
    Rendering r;
    EXPECT_EQ(r.move(30, 7), "\x1b[7;30H");
    EXPECT_EQ(r.move(1, 25), "\x1b[25H");
    EXPECT_EQ(r.write("ab\b"), "ab\b");
    EXPECT_EQ(r.write("\r"), "\r");
    EXPECT_EQ(r.move(9, 25), "\x1b[8C");
    EXPECT_EQ(r.move(4, 25), "\x1b[5D");
    EXPECT_EQ(r.move(2, 25), "\b\b");
    EXPECT_EQ(r.move(70, 25), "\x1b[68C");
    EXPECT_EQ(r.move(71, 25), "\x1b[C");
    EXPECT_EQ(r.move(9, 25), "\x1b[9G");
}

TEST(TerminalRender, ATickCostsItsChangedDigitsAndOneShortMove) {
    // The cursor stays after the digits it sent, as while the program counts time.
    Rendering r;
    r.write("Intrebarea 1");
    r.move(60, 1);
    r.write("T = 8/ 180");
    std::string sent = r.cells();
    for (const char* count : {"9", "10", "11"}) {
        r.place(60, 1);
        r.show("T = ");
        r.show(count);
        r.show("/");
        r.show(" 180");
        sent.append(1, '|').append(r.cells());
    }
    EXPECT_EQ(sent, "|\x1b[6D9|\b10/ 180|\x1b[6D1");
}

TEST(TerminalRender, ShortGapsAreResentLongOnesSkippedWithACursorMove) {
    Rendering r;
    r.write("abcdefghij");
    r.move(1, 1);
    EXPECT_EQ(r.write("Xbcdefghi"), "X\x1b[8C");
    r.move(1, 1);
    EXPECT_EQ(r.write("XbcYefghiJ"), "XbcY\x1b[5CJ");
    r.move(1, 1);
    EXPECT_EQ(r.write("XbcYefgHiJ"), "\x1b[7CH\x1b[2C");
    // The same inside a longer text, whose cells are compared several at a time.
    r.move(1, 2);
    r.write("abcdefghijklmnopqrstuvwxyz");
    r.move(1, 2);
    EXPECT_EQ(r.write("AbcdeFghijklmnopqrstuvwxyZ"), "AbcdeF\x1b[19CZ");
    r.move(1, 2);
    EXPECT_EQ(r.write("abcdeFGhijklmnopqrstuvwxyZ"), "a\x1b[5CG\x1b[19C");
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
    EXPECT_EQ(r.write("R"), "\r\n\x1b[24;80HR\x1b[25H");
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
    EXPECT_EQ(r.move(1, 1), "\r");         // a blank model at (1, 1) is no clear
    EXPECT_EQ(r.move(1, 3), "\x1b[3H");
    EXPECT_EQ(r.write("  x"), "  x");  // blanks written over old text replace it
    r.move(1, 1);
    r.show("a");
    r.place(12, 1);
    r.show("b");
    EXPECT_EQ(r.cells(), "a\x1b[10Cb");  // the foreign cells between were not written: kept
}

TEST(TerminalRender, AClearedModelBlanksTheWholeTerminalAtOnce) {
    Rendering r(1, 3);
    r.write("abc");
    EXPECT_EQ(r.clear(), "\x1b[2J\x1b[1H");
    EXPECT_EQ(r.clear(), "");
}

// After a clear the rows go out from the model alone, without comparing each cell with
// the terminal: the bytes must be those that the comparison with a terminal of blanks
// sends for the same cells, the cursor where the terminal had it.
TEST(TerminalRender, AClearedScreenSendsWhatComparingItsCellsWithBlanksWould) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::pair<int, int>, std::string>> writes;  // at (column, row)
        std::pair<int, int> terminal_cursor;
    };
    const std::string page = repeated(5, "Intrebarea 7\r\nO intrebare de proba\r\n R 1   Da\r\n R 2   Nu\r\n R 3   Poate\r\n");
    const Case cases[] = {
        {"a listing's page, scrolled by its last line end", {{{1, 1}, page}}, {1, 25}},
        {"gaps of four blanks within a run, across sixteen columns", {{{1, 2}, "ab    cd"}, {{13, 3}, "x    y    z"}}, {40, 1}},
        {"runs parted by five blanks or more", {{{1, 2}, "ab    cd     ef"}, {{60, 4}, "a    b     c"}, {{2, 5}, "R 1     x     yz"}}, {40, 1}},
        {"a run across the 64th column", {{{58, 6}, "abc de fgh ij"}, {{62, 7}, "x     y"}}, {1, 1}},
        {"a row to the last column, after which the cursor is not known",
         {{{1, 3}, std::string(79, 'w') + "Z"}, {{1, 4}, "next"}, {{2, 5}, "  tail"}}, {1, 1}},
        {"glyphs of more than one byte among plain ones",
         {{{5, 8}, std::string("\x01 \xC7\xC9     \x7F\t x", 13)}, {{70, 9}, "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"}}, {1, 1}},
        {"the terminal's cursor four blanks before the row's first character", {{{6, 5}, "here"}}, {2, 5}},
        {"the terminal's cursor five blanks before it", {{{7, 5}, "here"}}, {2, 5}},
        {"the terminal's cursor on the character itself, and after it", {{{3, 9}, "on"}, {{3, 10}, "ab"}}, {3, 9}},
        {"blanks written and nothing else", {{{1, 12}, "        "}, {{1, 13}, "  "}}, {1, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rendering cleared;
        cleared.write("what the terminal showed");
        screen_clear(cleared.screen);
        for (const auto& [at, text] : c.writes) {
            cleared.place(at.first, at.second);
            cleared.show(text);
        }
        // The same cells written on a terminal that shows blanks only, without a clear.
        Rendering compared;
        std::fill(compared.view.cells.begin(), compared.view.cells.end(), uint16_t{' '});
        for (int row = 1; row <= 25; ++row) {
            std::string bytes;
            for (int column = 1; column <= 80; ++column) bytes += static_cast<char>(screen_cell(cleared.screen, column, row).character);
            bytes.erase(bytes.find_last_not_of(' ') + 1);
            ASSERT_FALSE(row == 25 && bytes.size() == 80) << "the bottom right cell would scroll";
            compared.place(1, row);
            compared.show(bytes);
        }
        for (Rendering* r : {&cleared, &compared}) std::tie(r->view.cursor_column, r->view.cursor_row) = c.terminal_cursor;
        const std::string sent = cleared.cells();
        EXPECT_EQ(sent, "\x1b[2J" + compared.cells());
        EXPECT_EQ(cleared.view.cells, compared.view.cells);
        EXPECT_EQ(std::make_pair(cleared.view.cursor_column, cleared.view.cursor_row),
                  std::make_pair(compared.view.cursor_column, compared.view.cursor_row));
    }
}

TEST(TerminalRender, ARedrawClearsTheTerminalAndSendsEveryWrittenCellOnce) {
    Rendering r(1, 3);  // rows 1 and 2 show what was there before
    r.write("AB\a");
    r.move(10, 20);
    r.write("x");
    r.move(5, 5);
    std::string sent = r.redraw();
    EXPECT_EQ(r.placed(sent), "\x1b[H\x1b[2J\x1b[3HAB\x1b[20;10Hx\x1b[5;5H");  // the bell not again
    EXPECT_EQ(r.write("y"), "y");
    EXPECT_EQ(r.write("\r"), "\r");
    sent = r.redraw();  // nothing of the model is taken as shown
    EXPECT_EQ(sent, "\x1b[H\x1b[2J\x1b[3HAB\x1b[5;5Hy\x1b[20;10Hx");
}

TEST(TerminalRender, PlainOutputIsTheGlyphsAndTheFourCodes) {
    std::string out;
    render_plain(out, std::string("A\xC7\r\n\a\b\x01\x7F\t", 9) + std::string(1, '\0'));
    EXPECT_EQ(out, "Aă\r\n\a\b☺⌂○ ");
}

// A real terminal emulator of 80 × 25 that takes what the renderer sends.
struct Emulator {
    VTerm* vt = vterm_new(25, 80);
    VTermScreen* vt_screen = nullptr;
    Emulator() {
        vterm_set_utf8(vt, 1);
        vt_screen = vterm_obtain_screen(vt);
        vterm_screen_reset(vt_screen, 1);
    }
    ~Emulator() { vterm_free(vt); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;
    void feed(const std::string& bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
    char32_t cell(int column, int row) {
        VTermScreenCell c{};
        vterm_screen_get_cell(vt_screen, VTermPos{row - 1, column - 1}, &c);
        return c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    }
    std::pair<int, int> cursor() {
        VTermPos p{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
        return {p.col + 1, p.row + 1};
    }
};

struct Step {
    enum Kind { WRITE, MOVE, CLEAR, WHOLE } kind;
    std::string bytes;
    int column = 0, row = 0;
};

Step write(std::string bytes) { return {Step::WRITE, std::move(bytes)}; }
Step move(int column, int row) { return {Step::MOVE, {}, column, row}; }
Step clear() { return {Step::CLEAR, {}}; }
Step whole() { return {Step::WHOLE, {}}; }

TEST(TerminalRender, TheTerminalEndsEqualToTheModelAfterEveryStep) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::string eighty(80, 'w');
    const Case cases[] = {
        {"a write wraps at column 80", {move(76, 3), write("ABCDEFGH"), move(80, 5), write("QR")}},
        {"80 characters from column 1 of the last row scroll at once", {write("top"), move(1, 25), write(eighty), write("end")}},
        {"the bottom right cell", {write("top\r\nsecond"), move(80, 25), write("R"), write("after"), move(80, 25), write("S")}},
        {"many line ends in one write", {write(repeated(20, "line\r\n")), write("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nlast")}},
        {"more scrolls than rows in one batch", {write("x"), move(1, 25), write(repeated(30, "\n")), write("y")}},
        {"a write longer than the screen", {write(repeated(30, eighty + "0123456789"))}},
        {"a byte written over itself", {write("same"), move(1, 1), write("s"), move(3, 1), write("m"), write("e")}},
        {"a change on both sides of a span", {write("abcdefghij"), move(2, 1), write("B"), move(9, 1), write("I"), move(5, 1)}},
        {"writes before and after a clear", {write("old text"), move(1, 10), write("more"), clear(), write("new"), move(5, 5), write("x")}},
        {"a clear between two scrolls", {move(1, 25), write("a\r\n"), clear(), move(1, 25), write("b\r\nc")}},
        {"backspace, carriage return and blanks", {write("NEW \b\bX\rn"), move(10, 1), write("    "), write("\b\b\bz")}},
        {"control codes and code page glyphs", {write(std::string("\x01\x02\x7F\t\0|\xC7\xC9\xCD", 10))}},
        {"the whole screen drawn again", {write("keep"), move(40, 12), write("mid"), whole(), write("!"), whole()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rendering r;
        Emulator terminal;
        int number = 0;
        for (const Step& step : c.steps) {
            ++number;
            std::string sent;
            switch (step.kind) {
            case Step::WRITE: r.show(step.bytes); break;
            case Step::MOVE: r.place(step.column, step.row); break;
            case Step::CLEAR: screen_clear(r.screen); break;
            case Step::WHOLE: sent = r.redraw(); break;
            }
            sent += r.cells();
            render_cursor(sent, r.view, r.screen);
            terminal.feed(sent);
            for (int row = 1; row <= 25; ++row)
                for (int column = 1; column <= 80; ++column)
                    ASSERT_EQ(terminal.cell(column, row), glyph_of(screen_cell(r.screen, column, row).character))
                        << "step " << number << ", cell " << column << "," << row;
            ASSERT_EQ(terminal.cursor(), std::make_pair(r.screen.cursor_column, r.screen.cursor_row))
                << "step " << number;
        }
    }
}

// In a window of 24 rows whose first row shows the model's second: the shell's lines
// scroll up under line feeds, cursor moves name the window's rows, and a redraw leaves
// the row above out.
TEST(TerminalRender, AWindowOfFewerRowsShowsTheModelFromItsTopRow) {
    Rendering r(1, 24);
    r.show("Meniu\r\n");  // the cursor goes on to row 25, below the window's last
    std::string sent;
    render_top_down(sent, r.view, 2, 24);
    EXPECT_EQ(sent, "\n") << "one line feed on the window's last row, where the cursor stands";
    EXPECT_EQ(r.view.top, 2);
    EXPECT_EQ(r.placed(r.cells()), "\x1b[23HMeniu\x1b[24H") << "row 24 on the window's row 23, the cursor below it";
    EXPECT_EQ(r.move(5, 10), "\x1b[9;5H") << "a move names the window's row";
    std::string again;
    render_top_down(again, r.view, 2, 24);
    EXPECT_EQ(again, "") << "already there";
    r.place(1, 1);
    r.show("top");
    std::string redrawn = r.redraw();
    EXPECT_EQ(redrawn.find("top"), std::string::npos) << "row 1 is out of view";
    EXPECT_EQ(redrawn.rfind("\x1b[H\x1b[2J", 0), 0u);
    EXPECT_NE(redrawn.find("\x1b[23HMeniu"), std::string::npos) << redrawn;
}

}  // namespace
