#include "devices/terminal_render.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/cell_words.h"
#include "console/code_page.h"
#include "console/cell_fill.h"

namespace {

// Unchanged cells up to this many between two changed ones are sent again: cheaper
// than placing the cursor anew.
constexpr int LONGEST_RESENT_GAP = 4;

std::size_t index_of(const TerminalView& view, int column, int row) {
    return static_cast<std::size_t>((row - 1) * view.columns + (column - 1));
}

// One way of moving the cursor, built without the heap: a page places it on every row.
struct CursorMove {
    char bytes[24];
    std::size_t length = 0;

    void add(char c) { bytes[length++] = c; }
    void add_number(int number) {
        if (number < 0) {
            add('-');
            number = -number;
        }
        if (number < 100) {  // a row or a column: one or two digits
            if (number >= 10) add(static_cast<char>('0' + number / 10));
            add(static_cast<char>('0' + number % 10));
            return;
        }
        char digits[12];
        std::size_t count = 0;
        do digits[count++] = static_cast<char>('0' + number % 10);
        while ((number /= 10) > 0);
        while (count > 0) add(digits[--count]);
    }
};

CursorMove control(int number, char final) {
    CursorMove move;
    move.add('\x1b');
    move.add('[');
    if (number != 1) move.add_number(number);
    move.add(final);
    return move;
}

// Appends the shortest bytes that take the terminal's cursor to (column, row).
void append_cursor_move(std::string& out, const TerminalView& view, int column, int row) {
    CursorMove best;
    best.add('\x1b');
    best.add('[');
    best.add_number(row - view.top + 1);
    if (column != 1) {
        best.add(';');
        best.add_number(column);
    }
    best.add('H');
    if (view.cursor_row == row && view.cursor_column != 0) {
        auto consider = [&best](const CursorMove& other) { if (other.length < best.length) best = other; };
        int left = view.cursor_column - column;
        if (column == 1) {
            CursorMove carriage_return;
            carriage_return.add('\r');
            consider(carriage_return);
        }
        if (left > 0 && static_cast<std::size_t>(left) < best.length) {
            CursorMove backspaces;
            for (int i = 0; i < left; ++i) backspaces.add('\b');
            consider(backspaces);
        }
        if (left > 0) consider(control(left, 'D'));
        if (left < 0) consider(control(-left, 'C'));
        consider(control(column, 'G'));
    }
    out.append(best.bytes, best.length);
}

void place_cursor(std::string& out, TerminalView& view, int column, int row) {
    if (view.cursor_column == column && view.cursor_row == row) return;
    append_cursor_move(out, view, column, row);
    view.cursor_column = column;
    view.cursor_row = row;
}

// The terminal scrolls as the model did; what it showed before scrolls along.
void scroll(std::string& out, TerminalView& view, uint32_t count) {
    if (count == 0) return;
    int lines = static_cast<int>(std::min<uint32_t>(count, static_cast<uint32_t>(view.rows)));
    place_cursor(out, view, 1, view.rows);
    out.append(static_cast<std::size_t>(lines), '\n');
    auto shift = static_cast<std::ptrdiff_t>(lines * view.columns);
    std::copy(view.cells.begin() + shift, view.cells.end(), view.cells.begin());
    std::fill(view.cells.end() - shift, view.cells.end(), uint16_t{' '});
}

// One row of the view and of the model, by column (from 1): the row's cells are walked
// many times over, so each is reached without working out its place again.
struct RowCells {
    uint16_t* shown;
    const ScreenCell* cells;
    const uint8_t* written;
    bool all_written;
    int columns;

    RowCells(TerminalView& view, const ScreenModel& model, int row) {
        std::size_t start = index_of(view, 1, row);
        shown = view.cells.data() + start;
        cells = model.cells.data() + start;
        written = model.written.data() + start;
        all_written = model.all_written;
        columns = view.columns;
    }
    bool written_at(int column) const { return all_written || written[column - 1] != 0; }
    // A foreign cell differs once the program wrote there, be it a blank.
    bool differs(int column) const {
        uint16_t on_terminal = shown[column - 1];
        if (on_terminal == FOREIGN_CELL) return written_at(column);
        return on_terminal != cells[column - 1].character;
    }
    // A gap of unchanged cells worth sending again: short, and nothing foreign in it.
    int resendable_gap(int column) const {
        for (int gap = 0; gap <= LONGEST_RESENT_GAP && column + gap <= columns; ++gap) {
            if (differs(column + gap)) return gap;
            if (shown[column + gap - 1] == FOREIGN_CELL) return -1;
        }
        return -1;
    }
};

// The glyph of a screen byte at `next`, in UTF-8; past it.
char* put_glyph(char* next, uint8_t byte) {
    if (byte >= 32 && byte < 127) {  // the screen's ASCII is its own glyph
        *next = static_cast<char>(byte);
        return next + 1;
    }
    std::string glyph;
    append_utf8(glyph, glyph_of(byte));
    return std::copy(glyph.begin(), glyph.end(), next);
}

// Eight cells of a row, from the view and the model, as lanes: `plain` where none is
// foreign, each is its own glyph and no gap too long to send again lies between two
// changed ones, so that they can go out together.
struct EightCells {
    bool plain;
    CellLanes characters;  // the model's, a cell each
    unsigned changed;      // a bit per lane (lane 0 lowest) that differs from the view's
};

// For each set of changed lanes (a bit each), whether a gap too long to send again lies
// between two of them: it ends a run inside the eight, which the cells one by one see to.
constexpr auto LONG_GAP_INSIDE = [] {
    std::array<bool, 1 << LANES> table{};
    for (unsigned changed = 0; changed < table.size(); ++changed) {
        int unchanged = 0;
        bool after_change = false;
        for (int lane = 0; lane < LANES; ++lane) {
            if ((changed >> lane & 1) == 0) {
                ++unchanged;
                continue;
            }
            if (after_change && unchanged > LONGEST_RESENT_GAP) table[changed] = true;
            after_change = true;
            unchanged = 0;
        }
    }
    return table;
}();
static_assert(!LONG_GAP_INSIDE[0b10000001 >> 1] && LONG_GAP_INSIDE[0b10000001] && !LONG_GAP_INSIDE[0b11100000]);

// A bit per lane (lane 0 lowest) of lanes all ones or all zeros: `low` in bits 0 to 7,
// `high` in bits 8 to 15. SSE2 packs and gathers them in two steps.
unsigned lane_bits(const CellLanes& low, const CellLanes& high) {
#if defined(__SSE2__)
    const auto packed = _mm_packs_epi16(reinterpret_cast<const __m128i&>(low), reinterpret_cast<const __m128i&>(high));
    return static_cast<unsigned>(_mm_movemask_epi8(packed));
#else
    auto bits_of = [](const CellLanes& lanes) {
        const ByteLanes bytes = __builtin_convertvector(lanes, ByteLanes);
        uint64_t word;
        std::memcpy(&word, &bytes, sizeof word);
        return static_cast<unsigned>((((word >> 7) & 0x0101010101010101) * 0x0102040810204080) >> 56);
    };
    return bits_of(low) | bits_of(high) << LANES;
#endif
}

// `lanes_wanted` (1 to 8) lanes from `shown` on belong to the run; the rest, up to eight,
// must not differ from the view: they go out and are taken back with the gap after the
// run's last change.
EightCells eight_cells(const uint16_t* shown, const ScreenCell* cells, int lanes_wanted) {
    static_assert(FOREIGN_CELL == 0x100 && sizeof(ScreenCell) == 2 && offsetof(ScreenCell, character) == 0);
    const CellLanes on_terminal = load_lanes(shown);
    const CellLanes characters = load_lanes(cells) & 0xFF;
    // As signed lanes, which SSE2 compares in one step: every value is below 0x8000.
    const auto& glyphs = reinterpret_cast<const SignedLanes&>(characters);
    const auto& terminal = reinterpret_cast<const SignedLanes&>(on_terminal);
    const SignedLanes not_plain = (glyphs < 32) | (glyphs > 126) | (terminal == FOREIGN_CELL);
    const unsigned bits = lane_bits(characters != on_terminal, reinterpret_cast<const CellLanes&>(not_plain));
    const unsigned wanted = (1u << lanes_wanted) - 1;
    const unsigned changed = bits & wanted;
    const bool plain = (bits >> LANES) == 0 && (bits & 0xFF & ~wanted) == 0;
    return EightCells{plain && !LONG_GAP_INSIDE[changed], characters, changed};
}

// The run that starts at `column` going out, up to `last` at most: its changed cells and
// the gaps worth sending again between them. Each cell goes out as it is met, into room
// made once, and the gap after the last changed one is taken back at the end: a page of
// text is thousands of cells, walked once, eight at a time where they allow. Everything
// is held in locals, which the bytes written cannot alias. Returns one past the run's
// last changed cell.
int send_run(std::string& out, const RowCells& row, int column, int last) {
    constexpr std::size_t LONGEST_UTF8 = 4;
    const std::size_t start = out.size();
    // A step of eight may go past `last` by seven cells that are taken back.
    out.resize(start + LONGEST_UTF8 * static_cast<std::size_t>(last - column + 1) + LANES);
    uint16_t* const shown = row.shown;
    const ScreenCell* const cells = row.cells;
    char* next = out.data() + start;
    char* sent_end = next;  // past the bytes of the last changed cell
    int end = column;       // past the last changed cell
    for (int at = column; at <= last;) {
        if (CELL_WORDS && at + LANES - 1 <= row.columns) {
            const EightCells eight = eight_cells(shown + at - 1, cells + at - 1, std::min(LANES, last - at + 1));
            if (eight.plain) {
                const int first_changed = eight.changed == 0 ? LANES : std::countr_zero(eight.changed);
                if (at - end + first_changed > LONGEST_RESENT_GAP) break;
                store_lanes(shown + at - 1, eight.characters);
                const ByteLanes bytes = __builtin_convertvector(eight.characters, ByteLanes);
                std::memcpy(next, &bytes, sizeof bytes);
                if (eight.changed != 0) {
                    const int last_changed = std::bit_width(eight.changed) - 1;
                    end = at + last_changed + 1;
                    sent_end = next + last_changed + 1;
                }
                next += LANES;
                at += LANES;
                continue;
            }
        }
        const uint16_t on_terminal = shown[at - 1];
        const uint8_t byte = cells[at - 1].character;
        const bool foreign = on_terminal == FOREIGN_CELL;
        const bool changed = foreign ? row.written_at(at) : on_terminal != byte;
        if (foreign && !changed) break;  // left as the terminal shows it
        if (!changed && at + 1 - end > LONGEST_RESENT_GAP) break;
        shown[at - 1] = byte;
        next = put_glyph(next, byte);
        if (changed) {
            end = at + 1;
            sent_end = next;
        }
        ++at;
    }
    out.resize(static_cast<std::size_t>(sent_end - out.data()));
    return end;
}

// The changed cells of one row, between `first` and `last`: the cells outside are as
// the terminal shows them. Each run is sent as it is found, with the short gaps of
// unchanged cells within it.
void render_row(std::string& out, TerminalView& view, const ScreenModel& model, int row, int first, int last) {
    const RowCells cells(view, model, row);
    int column = first;
    while (column <= last) {
        if (!cells.differs(column)) { ++column; continue; }
        // A few known cells between the terminal's cursor and the change: resent.
        if (view.cursor_row == row && view.cursor_column < column &&
            cells.resendable_gap(view.cursor_column) == column - view.cursor_column)
            column = view.cursor_column;
        place_cursor(out, view, column, row);
        int end = send_run(out, cells, column, last);
        // In the last column the terminal's cursor waits for a deferred wrap: not known.
        view.cursor_column = end <= view.columns ? end : 0;
        view.cursor_row = end <= view.columns ? row : 0;
        column = end;
    }
}

// The widest row sent by the way that needs no comparison with the view.
constexpr int WIDEST_BLANKED_ROW = 128;

// A row's columns as bits, the first column the lowest.
struct ColumnBits {
    uint64_t low = 0;   // columns 1 to 64
    uint64_t high = 0;  // columns 65 to 128

    void put(unsigned index, uint64_t bits) { (index < 64 ? low : high) |= bits << (index % 64); }
    // The lowest column (0-based) at or above `index` whose bit is set; WIDEST_BLANKED_ROW when none.
    int first_from(int index) const {
        if (index < 64) {
            if (const uint64_t above = low & (~uint64_t{0} << index)) return std::countr_zero(above);
            index = 64;
        }
        if (index >= WIDEST_BLANKED_ROW) return WIDEST_BLANKED_ROW;
        const uint64_t above = high & (~uint64_t{0} << (index - 64));
        return above != 0 ? 64 + std::countr_zero(above) : WIDEST_BLANKED_ROW;
    }
    // Each bit moved `count` (1 to 63) columns down.
    ColumnBits shifted_down(int count) const { return ColumnBits{low >> count | high << (64 - count), high >> count}; }
    // Bit i: columns i to i + `span` (0-based, span 1 to 63) are all clear; the span's
    // shifts are ORed by doubling.
    ColumnBits clear_for(int span) const {
        ColumnBits near = *this;  // near columns i to i + covered - 1
        int covered = 1;
        for (; covered * 2 <= span + 1; covered *= 2) near = near.or_with(near.shifted_down(covered));
        if (covered < span + 1) near = near.or_with(near.shifted_down(span + 1 - covered));
        return ColumnBits{~near.low, ~near.high};
    }
    ColumnBits or_with(const ColumnBits& other) const { return ColumnBits{low | other.low, high | other.high}; }
};

// Columns `from` to `to` (0-based, `to` excluded) of a row of the model: the bytes of
// their characters and which are not blanks; the view's row takes the characters.
struct BlankedRow {
    char bytes[WIDEST_BLANKED_ROW];
    ColumnBits non_blank;
    bool multibyte = false;  // some character's glyph takes more than one byte in UTF-8

    BlankedRow(uint16_t* shown, const ScreenCell* cells, unsigned from, unsigned to) {
        unsigned at = from;
#if defined(__SSE2__)
        // Sixteen cells a step: their characters as bytes in one pack, their blanks in one
        // mask, the lowest and highest character kept for the glyph test at the end.
        static_assert(sizeof(ScreenCell) == 2 && offsetof(ScreenCell, character) == 0);
        const __m128i character_byte = _mm_set1_epi16(0xFF);
        const __m128i blank = _mm_set1_epi8(' ');
        __m128i lowest = _mm_set1_epi8(' ');
        __m128i highest = _mm_set1_epi8(' ');
        for (; at + 16 <= to; at += 16) {
            const __m128i first_eight = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at)), character_byte);
            const __m128i second_eight = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at + 8)), character_byte);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(shown + at), first_eight);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(shown + at + 8), second_eight);
            const __m128i characters = _mm_packus_epi16(first_eight, second_eight);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + at), characters);
            const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(characters, blank)));
            non_blank.put(at, ~blanks & 0xFFFF);
            lowest = _mm_min_epu8(lowest, characters);
            highest = _mm_max_epu8(highest, characters);
        }
        // Every character is its own glyph when the lowest is 32 or more and the highest 126 or less.
        const __m128i in_range = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(lowest, _mm_set1_epi8(32)), lowest),
                                               _mm_cmpeq_epi8(_mm_min_epu8(highest, _mm_set1_epi8(126)), highest));
        multibyte = _mm_movemask_epi8(in_range) != 0xFFFF;
#endif
        for (; at < to; ++at) {
            const uint8_t byte = cells[at].character;
            shown[at] = byte;
            bytes[at] = static_cast<char>(byte);
            if (byte != ' ') non_blank.put(at, 1);
            if (byte < 32 || byte > 126) multibyte = true;
        }
    }
};

// A row of the model, between `first` and `last`, onto a terminal row that shows blanks
// only (a clear, a redraw): its changes are its characters that are not blanks. A row
// whose characters stand in one run (no gap too long to resend between two of them), as
// nearly every row of text does, is sent from the model alone, a word of columns at a
// time, without comparing each cell with the view: its bytes are those the comparison
// sends, the cursor moved the same way. Runs apart are left to the comparison, whose
// steps of eight decide where they part.
void render_blanked_row(std::string& out, TerminalView& view, const ScreenModel& model, int row, int first, int last) {
    if (view.columns > WIDEST_BLANKED_ROW) {
        render_row(out, view, model, row, first, last);
        return;
    }
    uint16_t* const shown = view.cells.data() + index_of(view, 1, row);
    // Whole steps of sixteen where the row has them: the cells around the span are blanks.
    const int from = (first - 1) / 16 * 16;
    const int to = std::min((last + 15) / 16 * 16, view.columns);
    const BlankedRow cells(shown, model.cells.data() + index_of(view, 1, row), static_cast<unsigned>(from),
                           static_cast<unsigned>(to));
    const int index = cells.non_blank.first_from(from);  // the run's first character, 0-based
    if (index >= to) return;
    const int end = cells.non_blank.clear_for(LONGEST_RESENT_GAP).first_from(index);  // past its last
    if (cells.non_blank.first_from(end) < to) {
        std::fill(shown + from, shown + to, uint16_t{' '});
        render_row(out, view, model, row, first, last);
        return;
    }
    const int column = index + 1;
    int resent = 0;  // blanks between the terminal's cursor and the run
    if (view.cursor_row == row && view.cursor_column < column && column - view.cursor_column <= LONGEST_RESENT_GAP)
        resent = column - view.cursor_column;
    place_cursor(out, view, column - resent, row);
    if (resent > 0) out.append(static_cast<std::size_t>(resent), ' ');
    if (!cells.multibyte) {
        out.append(cells.bytes + index, static_cast<std::size_t>(end - index));
    } else {
        constexpr std::size_t LONGEST_UTF8 = 4;
        const std::size_t sent = out.size();
        out.resize(sent + LONGEST_UTF8 * static_cast<std::size_t>(end - index));
        char* next = out.data() + sent;
        for (int at = index; at < end; ++at) next = put_glyph(next, static_cast<uint8_t>(cells.bytes[at]));
        out.resize(static_cast<std::size_t>(next - out.data()));
    }
    // In the last column the terminal's cursor waits for a deferred wrap: not known.
    view.cursor_column = end < view.columns ? end + 1 : 0;
    view.cursor_row = end < view.columns ? row : 0;
}

}  // namespace

void render_start(TerminalView& view, const ScreenModel& model) {
    view = TerminalView{};
    view.columns = model.columns;
    view.rows = model.rows;
    view.cells.assign(static_cast<std::size_t>(model.columns * model.rows), FOREIGN_CELL);
    view.cursor_column = model.cursor_column;
    view.cursor_row = model.cursor_row;
    view.top = 1;
}

void render_changes(std::string& out, TerminalView& view, const ScreenModel& model) {
    const ScreenDamage& damage = model.damage;
    // After a clear every cell not named by the damage is blank, whatever scrolled.
    if (damage.cleared) {
        if (std::any_of(view.cells.begin(), view.cells.end(), [](uint16_t c) { return c != ' '; })) {
            out += "\x1b[2J";
            fill_cells(view.cells, uint16_t{' '});
        }
    } else {
        scroll(out, view, damage.scrolls);
    }
    for (int row = damage.first_row; row != 0 && row <= damage.last_row; ++row) {
        const ChangedSpan& span = damage.rows[static_cast<std::size_t>(row - 1)];
        if (span.first == 0 || row < view.top) continue;
        if (damage.cleared)
            render_blanked_row(out, view, model, row, span.first, span.last);
        else
            render_row(out, view, model, row, span.first, span.last);
    }
    out.append(damage.bells, '\a');
}

void render_redraw(std::string& out, TerminalView& view, const ScreenModel& model) {
    out += "\x1b[H\x1b[2J";
    fill_cells(view.cells, uint16_t{' '});
    view.cursor_column = 1;
    view.cursor_row = view.top;
    for (int row = view.top; row <= view.rows; ++row) render_blanked_row(out, view, model, row, 1, view.columns);
}

void render_top_down(std::string& out, TerminalView& view, int top, int window_rows) {
    if (top <= view.top) return;
    place_cursor(out, view, 1, view.top + window_rows - 1);
    out.append(static_cast<std::size_t>(std::min(top - view.top, window_rows)), '\n');
    view.top = top;
    view.cursor_row = top + window_rows - 1;
}

void render_cursor(std::string& out, TerminalView& view, const ScreenModel& model) {
    place_cursor(out, view, model.cursor_column, model.cursor_row);
}

void render_plain(std::string& out, std::string_view written) {
    for (char c : written) {
        auto byte = static_cast<uint8_t>(c);
        if (byte == 7 || byte == 8 || byte == 10 || byte == 13) out += c;
        else append_utf8(out, glyph_of(byte));
    }
}
