/*
 * Turns the reports' rows and question figures into table text, in either of two styles, and hands
 * it over in pieces. Both public functions build a Sheet, write a heading row, then a row for each
 * test or question, and end with finish(), which passes on whatever is still held. Each value is
 * marked as text or number when its cell is made, and that mark decides whether it is guarded
 * against being read as a formula and whether its decimal point changes.
 */
#include "quizresults/results_spreadsheet.h"

#include <string_view>

#include "quizresults/results_times.h"
#include "results/journal_format.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

struct Cell {
    std::string text;
    // It also exempts the text from spreadsheet_text(), so a negative figure such as -0.125 keeps
    // its minus sign first and gets no apostrophe.
    bool number;  // its decimal point becomes a comma in the office suites' sheet
};

// Gathers rows in one buffer and empties it through `take`. There is no flush on destruction, so
// the user must call finish() after the last row or the tail is lost.
class Sheet {
public:
    // The text goes to `take` in pieces.
    Sheet(SheetStyle style, const std::function<void(std::string_view)>& take) : style_(style), take_(take) {
        // Put in the buffer once, before any row, so it leads the first piece and no later one.
        if (style == SheetStyle::EXCEL) text_ = BYTE_ORDER_MARK;
    }
    void row(const std::vector<Cell>& cells) {
        if (style_ == SheetStyle::CSV) {
            std::vector<std::string> texts;
            texts.reserve(cells.size());
            for (const Cell& cell : cells) texts.push_back(cell.number ? cell.text : spreadsheet_text(cell.text));
            // The views point into `texts`, so they are made only once that vector is complete; a
            // reallocation could move short strings and leave views dangling.
            std::vector<std::string_view> fields(texts.begin(), texts.end());
            append_csv_row(text_, fields);
        } else {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i > 0) text_ += ';';
                text_ += excel_field(cells[i]);
            }
            text_ += "\r\n";
        }
        // Checked only after a whole row, so a piece never ends in the middle of one; a piece may
        // therefore run past PIECE by part of a row.
        if (text_.size() >= PIECE) finish();
    }
    // What is left of the text, to `take`.
    void finish() {
        take_(text_);
        text_.clear();
    }
    SheetStyle style() const { return style_; }

private:
    static std::string excel_field(const Cell& cell) {
        std::string field = cell.number ? cell.text : spreadsheet_text(cell.text);
        // The comma needs no quotes here because fields are parted by ";": 0.375 goes out as
        // 0,375.
        if (cell.number) {
            for (char& c : field)
                if (c == '.') c = ',';
            return field;
        }
        // Quotes are added only when the text holds a separator, a quote or a line break. Inner
        // quotes are doubled: a;"b" becomes "a;""b""".
        if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
        std::string quoted = "\"";
        for (char c : field) {
            if (c == '"') quoted += '"';
            quoted += c;
        }
        return quoted + "\"";
    }
    static constexpr std::size_t PIECE = std::size_t{1} << 16;
    SheetStyle style_;
    // Held by reference, so the caller's function must outlive the sheet.
    const std::function<void(std::string_view)>& take_;
    std::string text_;
};

Cell text_cell(std::string text) { return {std::move(text), false}; }
Cell number_cell(std::string text) { return {std::move(text), true}; }

std::string time_cell(const Sheet& sheet, std::string_view time) {
    return sheet.style() == SheetStyle::EXCEL ? spreadsheet_time(time) : std::string(time);
}

}  // namespace

// Looks at the first character only: "-x" becomes "'-x", while "a-x" stays as it is. The empty
// check comes before text[0] is read.
std::string spreadsheet_text(const std::string& text) {
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) return "'" + text;
    return text;
}

void tests_sheet(const std::vector<SubjectReport>& reports, SheetStyle style,
                 const std::function<void(std::string_view)>& take) {
    Sheet sheet(style, take);
    // The headings are matched to the cells below by position alone, so a column added or moved
    // must change in both headings and in the row.
    if (style == SheetStyle::CSV)
        sheet.row({text_cell("log"), text_cell("date"), text_cell("name"), text_cell("grade"), text_cell("started"),
                   text_cell("seconds"), text_cell("folder"), text_cell("counted")});
    else
        sheet.row({text_cell("Jurnal"), text_cell("Data"), text_cell("Nume"), text_cell("Nota"), text_cell("Început"),
                   text_cell("Durata"), text_cell("Dosar"), text_cell("Numărat")});
    for (const SubjectReport& report : reports)
        for (const ReportRow& row : report.rows) {
            // An unknown time, kept as -1, gives an empty field rather than a zero. CSV gets plain
            // seconds.
            std::string duration = row.seconds < 0                ? ""
                                   : style == SheetStyle::EXCEL ? duration_text(row.seconds)
                                                                : std::to_string(row.seconds);
            // Below an hour an hours part of 0 is put in front; the check for >= 0 keeps an
            // unknown time empty instead of "0:".
            if (style == SheetStyle::EXCEL && row.seconds >= 0 && row.seconds < 3600) duration = "0:" + duration;
            std::string counted = style == SheetStyle::CSV ? (row.counted ? "1" : "0") : (row.counted ? "da" : "nu");
            sheet.row({text_cell(report.logs[row.log]), text_cell(time_cell(sheet, row.finished)),
                       text_cell(row.name.str()),
                       number_cell(grade_text(row.grade_tenths)), text_cell(time_cell(sheet, row.started)),
                       style == SheetStyle::CSV ? number_cell(duration) : text_cell(duration),
                       text_cell(row.folder.str()),
                       text_cell(counted)});
        }
    sheet.finish();
}

void questions_sheet(const std::vector<SubjectReport>& reports, SheetStyle style,
                     const std::function<void(std::string_view)>& take) {
    Sheet sheet(style, take);
    if (style == SheetStyle::CSV)
        sheet.row({text_cell("subject"), text_cell("bank"), text_cell("record"), text_cell("asked"),
                   text_cell("facility"), text_cell("right_in_time"), text_cell("late"), text_cell("expired"),
                   text_cell("mean_ticks"), text_cell("chosen_1"), text_cell("chosen_2"), text_cell("chosen_3"),
                   text_cell("discrimination"), text_cell("efficiency"), text_cell("marks"), text_cell("question")});
    else
        sheet.row({text_cell("Materia"), text_cell("Banca"), text_cell("Nr."), text_cell("Puse"),
                   text_cell("Ușurința"), text_cell("La timp"), text_cell("Târzii"), text_cell("Expirate"),
                   text_cell("Tacte"), text_cell("Alese 1"), text_cell("Alese 2"), text_cell("Alese 3"),
                   text_cell("Discriminare"), text_cell("Eficiență"), text_cell("Semn"), text_cell("Întrebarea")});
    for (const SubjectReport& report : reports)
        for (const ItemStats& item : report.items) {
            // The cast avoids integer division: 3 of 8 gives 0.375, not 0. Dividing is sound
            // because analyse_items() creates an item only when it counts an asking, so `asked` is
            // at least 1.
            auto share = [&](int part) { return number_cell(decimal_text(static_cast<double>(part) / item.asked, 3)); };
            // `chosen` is read from 1, the right answer, since slot 0 counts nothing. Without a
            // discrimination both its fields stay empty, so that a missing figure is not taken for
            // a correlation of 0.
            sheet.row({text_cell(report.subject), text_cell(item.bank), number_cell(std::to_string(item.record)),
                       number_cell(std::to_string(item.asked)), number_cell(decimal_text(item.facility(), 3)),
                       share(item.right_in_time), share(item.late), share(item.expired),
                       number_cell(decimal_text(item.mean_ticks, 1)), number_cell(std::to_string(item.chosen[1])),
                       number_cell(std::to_string(item.chosen[2])), number_cell(std::to_string(item.chosen[3])),
                       number_cell(item.has_discrimination ? decimal_text(item.discrimination, 3) : ""),
                       number_cell(item.has_discrimination ? decimal_text(item.efficiency, 3) : ""),
                       text_cell(item_marks(item)), text_cell(std::string(item.question_text))});
        }
    sheet.finish();
}
