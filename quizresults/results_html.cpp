#include "quizresults/results_html.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "quizresults/fixed_decimals.h"
#include "quizresults/results_times.h"
#include "results/results_line.h"

namespace {

// Nothing may be fetched: only the page's own style and script run.
constexpr const char* PAGE_HEAD = R"(<!DOCTYPE html>
<html lang="ro">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'">
<style>
@page { size: A4; margin: 15mm 12mm; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #000; background: #fff; max-width: 186mm; margin: 0 auto; }
h1 { font-size: 16pt; margin: 0 0 4mm; }
h2 { font-size: 13pt; margin: 8mm 0 2mm; break-after: avoid; }
h3 { font-size: 11pt; margin: 5mm 0 2mm; break-after: avoid; }
section.log { break-before: page; }
section.log:first-of-type { break-before: auto; }
section.student { break-before: page; }
p.sources, p.choices { font-size: 9pt; margin: 0 0 2mm; }
table { border-collapse: collapse; width: 100%; margin-bottom: 3mm; }
th, td { border: 0.3pt solid #888; padding: 1mm 1.5mm; text-align: left; vertical-align: top; }
th { background: #eee; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
table.summary { width: auto; min-width: 70mm; }
table.questions { font-size: 7.5pt; }
table.questions th, table.questions td { padding: 0.6mm 0.8mm; }
table.questions th.number { white-space: normal; }
table.questions td:last-child { width: 30%; }
table.answers { font-size: 8.5pt; }
tr.missed td { background: #fff4e0; }
td.number, th.number { text-align: right; white-space: nowrap; }
th.sortable { cursor: pointer; }
th.sortable::after { content: " \2195"; color: #999; }
th[data-order="up"]::after { content: " \25B2"; color: #000; }
th[data-order="down"]::after { content: " \25BC"; color: #000; }
tr.suspect td { background: #fde8e8; }
svg { width: 100%; max-width: 160mm; height: auto; break-inside: avoid; }
p.legend { font-size: 8.5pt; }
@media print { th.sortable { cursor: auto; } th.sortable:not([data-order])::after { content: none; } tr.suspect td { background: #fde8e8; print-color-adjust: exact; -webkit-print-color-adjust: exact; } }
</style>
</head>
<body>
)";

// Sorting by a click on a column's header; the page reads and prints the same without it.
constexpr const char* PAGE_TAIL = R"(<script>
"use strict";
for (const table of document.querySelectorAll("table.sortable")) {
  const headers = table.querySelectorAll("thead th");
  headers.forEach((header, column) => {
    header.classList.add("sortable");
    header.title = "Ordonează după această coloană";
    header.addEventListener("click", () => {
      const body = table.tBodies[0];
      const rows = Array.from(body.rows);
      const numeric = header.classList.contains("number");
      const up = header.dataset.order !== "up";
      headers.forEach(h => delete h.dataset.order);
      header.dataset.order = up ? "up" : "down";
      const key = row => row.cells[column].dataset.key ?? row.cells[column].textContent;
      rows.sort((a, b) => {
        const x = key(a), y = key(b);
        const order = numeric ? (parseFloat(x) || 0) - (parseFloat(y) || 0) : x.localeCompare(y, "ro");
        return up ? order : -order;
      });
      rows.forEach(row => body.appendChild(row));
    });
  });
}
</script>
</body>
</html>
)";

constexpr const char* character_reference(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
    }
}

// The bytes that HTML text gives as character references, looked up once per byte.
constexpr std::array<bool, 256> REFERRED = [] {
    std::array<bool, 256> referred{};
    for (int c = 0; c < 256; ++c)
        referred[static_cast<std::size_t>(c)] = character_reference(static_cast<char>(c)) != nullptr;
    return referred;
}();

constexpr uint64_t BYTE_ONES = 0x0101010101010101;
constexpr uint64_t BYTE_TOPS = 0x8080808080808080;

// The top bit of a byte set where x has a zero byte; none set when it has none.
constexpr uint64_t zero_bytes(uint64_t x) { return (x - BYTE_ONES) & ~x & BYTE_TOPS; }

constexpr uint64_t zero_bytes_where(uint64_t word, char c) {
    return zero_bytes(word ^ (BYTE_ONES * static_cast<unsigned char>(c)));
}

// Whether any of eight bytes is one of those.
constexpr bool holds_referred(uint64_t word) {
    return (zero_bytes_where(word, '&') | zero_bytes_where(word, '<') | zero_bytes_where(word, '>') |
            zero_bytes_where(word, '"') | zero_bytes_where(word, '\'')) != 0;
}

constexpr std::size_t LONGEST_REFERENCE = 6;  // "&quot;"
// "00" to "99", each number's two digits at twice its place.
constexpr std::array<char, 200> TWO_DIGITS = [] {
    std::array<char, 200> digits{};
    for (int n = 0; n < 100; ++n) {
        digits[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
        digits[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return digits;
}();
constexpr std::size_t DIGITS = 24;            // a long long's, with its sign
constexpr std::size_t PADDING = 32;           // past a text copied in blocks
constexpr std::size_t ROW_WORDS = 512;        // a row's own words and numbers take under 300

// Bytes written where room was made for them: a row's words go one after another with
// no look at the room left.
class RowText {
public:
    explicit RowText(char* into) : start_(into), into_(into) {}
    RowText& plain(std::string_view text) {
        std::memcpy(into_, text.data(), text.size());
        into_ += text.size();
        return *this;
    }
    // The page's own words, whose length the compiler knows.
    template <std::size_t N>
    RowText& plain(const char (&words)[N]) {
        std::memcpy(into_, words, N - 1);
        into_ += N - 1;
        return *this;
    }
    // At most LONGEST_REFERENCE bytes for each of the text's.
    // Eight bytes at a time where none needs one: names and times, mostly. The last
    // eight of a text of eight or more may overlap those before them: written again as
    // they were when none needs one, else byte by byte past those written.
    RowText& escaped(std::string_view text) {
        const char* from = text.data();
        const char* end = from + text.size();
        while (end - from >= 8) {
            uint64_t word;
            std::memcpy(&word, from, sizeof word);
            if (holds_referred(word)) {
                for (const char* stop = from + 8; from < stop; ++from) escaped(*from);
                continue;
            }
            std::memcpy(into_, &word, sizeof word);
            into_ += 8;
            from += 8;
        }
        if (from == end) return *this;
        if (text.size() >= 8) {
            uint64_t word;
            std::memcpy(&word, end - 8, sizeof word);
            if (!holds_referred(word)) {
                std::size_t rest = static_cast<std::size_t>(end - from);
                std::memcpy(into_ + rest - 8, &word, sizeof word);
                into_ += rest;
                return *this;
            }
        }
        for (; from < end; ++from) escaped(*from);
        return *this;
    }
    // At most DIGITS bytes. Most are a question's number or its ticks: under a thousand.
    RowText& number(long long value) {
        if (value < 0 || value >= 1000) {
            into_ = std::to_chars(into_, into_ + DIGITS, value).ptr;
            return *this;
        }
        int small = static_cast<int>(value);
        if (small < 10) {
            *into_++ = static_cast<char>('0' + small);
            return *this;
        }
        if (small >= 100) {
            *into_++ = static_cast<char>('0' + small / 100);
            small %= 100;
        }
        std::memcpy(into_, TWO_DIGITS.data() + 2 * small, 2);
        into_ += 2;
        return *this;
    }
    // A text followed by at least PADDING readable bytes, copied in blocks of that many:
    // up to PADDING bytes past its end are overwritten too, so room must be left for them.
    // Most of a row's cells fit in the first block.
    RowText& padded(std::string_view text) {
        std::memcpy(into_, text.data(), PADDING);
        for (std::size_t at = PADDING; at < text.size(); at += PADDING)
            std::memcpy(into_ + at, text.data() + at, PADDING);
        into_ += text.size();
        return *this;
    }
    // A journal time as the page shows it; a time that is not one is shown as it is.
    RowText& shown(std::string_view time) {
        ShownTime shown = shown_time_parts(time);
        escaped(shown.day);
        if (!shown.clock.empty()) plain(" ").escaped(shown.clock);
        return *this;
    }
    // At most DURATION_TEXT_BYTES.
    RowText& duration(long long seconds) {
        into_ = put_duration_text(into_, seconds);
        return *this;
    }
    // At most GRADE_TEXT_BYTES.
    RowText& grade(int tenths) {
        into_ = put_grade_text(into_, tenths);
        return *this;
    }
    // What is said of a row: another folder's copy, or not counted; at most ROW_WORDS
    // and the folder's name.
    RowText& note(const ReportRow& row) {
        if (!row.duplicate_of.empty())
            return plain("găsit și în „").escaped(row.duplicate_of).plain("”: numărat o dată");
        return row.counted ? *this : plain("nenumărat");
    }
    // At most MOST_DECIMAL_BYTES.
    RowText& decimals(double value, int places) {
        into_ = put_decimals(into_, value, places);
        return *this;
    }
    RowText& cell(std::string_view text) { return plain("<td>").escaped(text).plain("</td>"); }
    RowText& number_cell(long long value) { return plain("<td class=\"number\">").number(value).plain("</td>"); }
    RowText& decimals_cell(double value, int places) {
        return plain("<td class=\"number\">").decimals(value, places).plain("</td>");
    }
    // A share as a whole percent: "43%".
    RowText& percent_cell(double share) {
        return plain("<td class=\"number\">").decimals(100.0 * share, 0).plain("%</td>");
    }
    std::size_t size() const { return static_cast<std::size_t>(into_ - start_); }

private:
    void escaped(char c) {
        if (!REFERRED[static_cast<unsigned char>(c)]) {
            *into_++ = c;
            return;
        }
        std::string_view reference = character_reference(c);
        std::memcpy(into_, reference.data(), reference.size());
        into_ += reference.size();
    }

    char* start_;
    char* into_;
};

// The page as it is made, handed on in pieces of about 64 KiB. The rows of a year's
// tables are written here as they go, without a text of their own, into room made for
// each write or each row: a million question rows are made of short words. `plain`
// adds text known to need no character reference: the page's own words, numbers, and
// texts looked at once.
class PageText {
public:
    explicit PageText(const PutPiece& put) : put_(put), buffer_(PIECE + ROOM, '\0') {}
    PageText& operator+=(std::string_view text) { return plain(text); }
    PageText& plain(std::string_view text) {
        return row(text.size(), [text](RowText& row) { row.plain(text); });
    }
    template <std::size_t N>
    PageText& plain(const char (&words)[N]) {
        return row(N - 1, [&words](RowText& row) { row.plain(words); });
    }
    PageText& escaped(std::string_view text) {
        return row(text.size() * LONGEST_REFERENCE, [text](RowText& row) { row.escaped(text); });
    }
    PageText& number(long long value) {
        return row(DIGITS, [value](RowText& row) { row.number(value); });
    }
    // `fill` writes at most `most` bytes.
    template <typename Fill>
    PageText& row(std::size_t most, const Fill& fill) {
        RowText row(room(most));
        fill(row);
        return wrote(row.size());
    }
    PageText& cell(std::string_view text, bool number = false) {
        if (number)
            plain("<td class=\"number\">");
        else
            plain("<td>");
        return escaped(text).plain("</td>");
    }
    // What is left of the page.
    [[gnu::noinline]] void flush() {
        if (used_ > 0) put_({buffer_.data(), used_});
        used_ = 0;
    }

private:
    static constexpr std::size_t PIECE = std::size_t{1} << 16;
    static constexpr std::size_t ROOM = std::size_t{1} << 12;  // past a piece, for the write that fills it

    // Room for `bytes` more at the end. Each short write of a row asks, so the common
    // case is one comparison; the rest is out of the way.
    char* room(std::size_t bytes) {
        if (bytes > buffer_.size() - used_) [[unlikely]]
            make_room(bytes);
        return buffer_.data() + used_;
    }
    PageText& wrote(std::size_t bytes) {
        used_ += bytes;
        if (used_ >= PIECE) [[unlikely]]
            flush();
        return *this;
    }
    // A write larger than the buffer gets one of its own.
    [[gnu::noinline]] void make_room(std::size_t bytes) {
        flush();
        if (bytes > buffer_.size()) buffer_.resize(bytes);
    }

    const PutPiece& put_;
    std::string buffer_;
    std::size_t used_ = 0;
};

constexpr int CHART_WIDTH = 600;
constexpr int CHART_HEIGHT = 220;
constexpr int CHART_LEFT = 40;
constexpr int CHART_BOTTOM = 190;
constexpr int CHART_TOP = 20;

std::string cell(std::string_view text, bool number = false) {
    return std::string(number ? "<td class=\"number\">" : "<td>") + html_escaped(text) + "</td>";
}

std::string header_cells(std::initializer_list<const char*> headers) {
    std::string html;
    for (const char* header : headers) html += header;
    return html;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
    return text;
}

bool has_note(const ReportRow& row) { return !row.duplicate_of.empty() || !row.counted; }

std::string histogram_svg(const GradeSummary& s) {
    int largest = 1;
    for (int count : s.histogram) largest = std::max(largest, count);
    int slot = (CHART_WIDTH - CHART_LEFT - 10) / HISTOGRAM_BARS;
    std::string svg = "<svg class=\"histogram\" viewBox=\"0 0 " + std::to_string(CHART_WIDTH) + " " +
                      std::to_string(CHART_HEIGHT) +
                      "\" role=\"img\" aria-label=\"Histograma notelor\" xmlns=\"http://www.w3.org/2000/svg\">\n";
    svg += "<line x1=\"" + std::to_string(CHART_LEFT) + "\" y1=\"" + std::to_string(CHART_BOTTOM) + "\" x2=\"" +
           std::to_string(CHART_WIDTH - 5) + "\" y2=\"" + std::to_string(CHART_BOTTOM) + "\" stroke=\"#000\"/>\n";
    for (int bar = 0; bar < HISTOGRAM_BARS; ++bar) {
        int count = s.histogram[static_cast<std::size_t>(bar)];
        int height = count * (CHART_BOTTOM - CHART_TOP) / largest;
        int x = CHART_LEFT + bar * slot + 4;
        std::string label = bar == HISTOGRAM_BARS - 1 ? "10" : std::to_string(bar);
        svg += "<rect class=\"bar\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(CHART_BOTTOM - height) +
               "\" width=\"" + std::to_string(slot - 8) + "\" height=\"" + std::to_string(height) +
               "\" fill=\"#4a6fa5\" data-count=\"" + std::to_string(count) + "\"><title>" + std::to_string(count) +
               " teste</title></rect>\n";
        svg += "<text x=\"" + std::to_string(x + (slot - 8) / 2) + "\" y=\"" + std::to_string(CHART_BOTTOM + 16) +
               "\" text-anchor=\"middle\" font-size=\"12\">" + label + "</text>\n";
        if (count > 0)
            svg += "<text x=\"" + std::to_string(x + (slot - 8) / 2) + "\" y=\"" +
                   std::to_string(CHART_BOTTOM - height - 4) + "\" text-anchor=\"middle\" font-size=\"12\">" +
                   std::to_string(count) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

void tests_section(const SubjectReport& r, PageText& html) {
    bool folders = r.folders.size() > 1;
    html += "<h3>Testele</h3>\n<table class=\"tests sortable\">\n<thead><tr>" +
                       header_cells({"<th data-order=\"up\">Data și ora</th>", "<th class=\"number\">Durata</th>",
                                     "<th>Nume</th>", "<th class=\"number\">Nota</th>"}) +
                       (folders ? "<th>Dosar</th>" : "") + "<th>Observații</th></tr></thead>\n<tbody>\n";
    for (const ReportRow& row : r.rows) {
        std::size_t texts = row.finished.size() + row.name.size() + row.folder.size() + row.duplicate_of.size();
        html.row(ROW_WORDS + LONGEST_REFERENCE * texts, [&row, folders](RowText& line) {
            line.plain("<tr><td>").shown(row.finished).plain("</td><td class=\"number\" data-key=\"");
            line.number(row.seconds).plain("\">").duration(row.seconds).plain("</td>");
            line.cell(row.name).plain("<td class=\"number\">").grade(row.grade_tenths).plain("</td>");
            if (folders) line.cell(row.folder);
            line.plain("<td>").note(row).plain("</td></tr>\n");
        });
    }
    html += "</tbody>\n</table>\n";
}

void broken_off_section(const SubjectReport& r, PageText& html) {
    if (r.broken_off.empty()) {
        html += "<p>Niciun test început și neterminat.</p>\n";
        return;
    }
    bool folders = r.folders.size() > 1;
    html += "<h3>Începute și neterminate</h3>\n<table class=\"broken sortable\">\n<thead><tr>"
                       "<th data-order=\"up\">Început la</th><th>Nume</th><th>Programul</th>" +
                       std::string(folders ? "<th>Dosar</th>" : "") + "</tr></thead>\n<tbody>\n";
    for (const BrokenOff& b : r.broken_off) {
        html += "<tr>";
        html.cell(shown_time(b.started)).cell(b.name).cell(b.program);
        if (folders) html.cell(b.folder);
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
}

std::string summary_section(const SubjectReport& r) {
    const GradeSummary& s = r.summary;
    if (s.tests == 0) return "<p>Niciun test numărat.</p>\n";
    const TestReliability& t = r.reliability;
    std::string html = "<h3>Rezumat</h3>\n<table class=\"summary\">\n<tbody>\n";
    const std::pair<const char*, std::string> figures[] = {
        {"Teste", std::to_string(s.tests)},
        {"Media", decimal_text(s.mean, 2)},
        {"Mediana", decimal_text(s.median, 2)},
        {"Abaterea standard", s.has_deviation ? decimal_text(s.standard_deviation, 2) : "-"},
        {"Cea mai mică", grade_text(s.lowest_tenths)},
        {"Cea mai mare", grade_text(s.highest_tenths)},
        {"Au luat cel puțin 5.0", std::to_string(s.passed)},
        {"Începute și neterminate", std::to_string(r.broken_off.size())},
        {"Teste cu jurnal", std::to_string(t.tests)},
        {"Alfa Cronbach", t.has_alpha ? decimal_text(t.alpha, 2) : "-"},
        {"Eroarea standard de măsurare", t.has_alpha ? decimal_text(t.measurement_error, 2) : "-"},
    };
    for (const auto& [label, value] : figures)
        html += "<tr><th>" + std::string(label) + "</th>" + cell(value, true) + "</tr>\n";
    html += "</tbody>\n</table>\n<h3>Histograma notelor</h3>\n" + histogram_svg(s);
    return html;
}

void questions_section(const SubjectReport& r, PageText& html) {
    if (r.journals.empty()) {
        html += "<p>Fără jurnal: nicio analiză a întrebărilor.</p>\n";
        return;
    }
    html +=
        "<h3>Întrebările, cele mai grele întâi</h3>\n<table class=\"questions sortable\">\n<thead><tr>" +
        header_cells({"<th>Banca</th>", "<th class=\"number\">Nr.</th>", "<th class=\"number\">Puse</th>",
                      "<th class=\"number\" data-order=\"up\">Ușurința</th>", "<th class=\"number\">La timp</th>",
                      "<th class=\"number\">Târzii</th>", "<th class=\"number\">Expirate</th>",
                      "<th class=\"number\">Tacte</th>", "<th class=\"number\">Alese 1</th>",
                      "<th class=\"number\">Alese 2</th>", "<th class=\"number\">Alese 3</th>",
                      "<th class=\"number\">Discriminare</th>", "<th class=\"number\">Eficiență</th>",
                      "<th>Semn</th>", "<th>Întrebarea</th>"}) +
        "</tr></thead>\n<tbody>\n";
    constexpr std::size_t WORDS = 1024;  // the row's own words and figures take under 700
    for (const ItemStats& item : r.items) {
        std::string marks = item_marks(item);
        std::size_t texts = item.bank.size() + marks.size() + item.question_text.size();
        html.row(WORDS + LONGEST_REFERENCE * texts, [&item, &marks](RowText& row) {
            auto share = [&row](int part, int whole) { row.percent_cell(whole == 0 ? 0.0 : static_cast<double>(part) / whole); };
            auto discrimination = [&row, &item](double figure) {
                if (item.has_discrimination)
                    row.decimals_cell(figure, 2);
                else
                    row.plain("<td class=\"number\">-</td>");
            };
            if (marks.empty() || marks == ".")
                row.plain("<tr>");
            else
                row.plain("<tr class=\"suspect\">");
            row.cell(item.bank).number_cell(item.record).number_cell(item.asked).percent_cell(item.facility());
            share(item.right_in_time, item.asked);
            share(item.late, item.asked);
            share(item.expired, item.asked);
            row.decimals_cell(item.mean_ticks, 1);
            row.number_cell(item.chosen[1]).number_cell(item.chosen[2]).number_cell(item.chosen[3]);
            discrimination(item.discrimination);
            discrimination(item.efficiency);
            row.cell(marks).cell(item.question_text).plain("</tr>\n");
        });
    }
    html += "</tbody>\n</table>\n<p class=\"legend\">" + html_escaped(MARKS_LEGEND) + "</p>\n";
}

// The bank's text of the answer, or the words that say the bank lacks it.
void add_answer(RowText& row, const RecordTexts& texts, int answer) {
    std::string_view stored = stored_answer(texts, answer);
    if (stored.empty())
        row.plain("răspunsul ").number(answer).plain(" din bancă");
    else
        row.escaped(stored);
}

// A record's cells as the rows of the students' tests show them, escaped once for the
// million rows of a year's tests, each with the start of the next cell: from the end of
// the question's number to the chosen answer's cell, then each answer's cell; PADDED
// for the blocks they are copied in, ROW_WORDS leaving room past the row for them. A
// full bank's are tens of thousands: each is its bytes and four places in them.
class RecordCells {
public:
    RecordCells() = default;
    // Made in `room`, kept from record to record, and then held at their own size: a full
    // bank's room for the worst escapes, cleared for each record, cost more than its rows.
    RecordCells(const RecordTexts& texts, std::string_view bank, int record, std::string& room) {
        std::size_t texts_bytes = texts.question.size() + bank.size();
        for (int a = 1; a <= 3; ++a) texts_bytes += stored_answer(texts, a).size();
        std::size_t most = 3 * ROW_WORDS + LONGEST_REFERENCE * texts_bytes;
        if (room.size() < most) room.resize(most);
        RowText row(room.data());
        row.plain("</td><td>");
        if (texts.question.empty())
            row.escaped(bank).plain(" nr. ").number(record);
        else
            row.escaped(texts.question);
        row.plain("</td><td>");
        for (int a = 1; a <= 3; ++a) {
            ends_[static_cast<std::size_t>(a - 1)] = static_cast<uint32_t>(row.size());
            add_answer(row, texts, a);
            row.plain("</td><td>");
        }
        ends_[3] = static_cast<uint32_t>(row.size());
        cells_ = std::make_unique<char[]>(row.size() + PADDING);
        std::memcpy(cells_.get(), room.data(), row.size());
    }
    bool held() const { return cells_ != nullptr; }
    // Up to the chosen answer's cell.
    std::string_view question() const { return {cells_.get(), ends_[0]}; }
    // Answer a's cell, and the start of the next.
    std::string_view answer(int a) const {
        std::size_t from = ends_[static_cast<std::size_t>(a - 1)];
        return {cells_.get() + from, ends_[static_cast<std::size_t>(a)] - from};
    }
    std::size_t most_row_bytes() const { return ROW_WORDS + ends_[3] + PADDING; }

private:
    std::unique_ptr<char[]> cells_;
    std::array<uint32_t, 4> ends_{};
};

// The records' cells, found by a look in a table per bank rather than a search among
// every bank's records.
class RecordCellsIndex {
public:
    explicit RecordCellsIndex(const SubjectReport& r) {
        std::string room;
        r.texts.for_each([this, &room](std::string_view bank, int record, const RecordTexts& texts) {
            auto found = banks_.find(bank);
            if (found == banks_.end()) found = banks_.emplace(std::string(bank), Records()).first;
            Records& records = found->second;
            std::size_t place = static_cast<std::size_t>(record);
            if (records.size() <= place) records.resize(place + 1);
            records[place] = RecordCells(texts, bank, record, room);
        });
    }
    // Null for a record the bank does not hold. A test's questions come mostly from one
    // bank, whose name they hold once: the same view, most often.
    const RecordCells* of(std::string_view bank, int record) {
        if (!looked_ || bank.data() != last_view_.data() || bank.size() != last_view_.size()) [[unlikely]]
            look_for(bank);
        if (last_records_ == nullptr || record < 1 || static_cast<std::size_t>(record) >= last_records_->size())
            return nullptr;
        const RecordCells& cells = (*last_records_)[static_cast<std::size_t>(record)];
        return cells.held() ? &cells : nullptr;
    }

private:
    using Records = std::vector<RecordCells>;

    [[gnu::noinline]] void look_for(std::string_view bank) {
        last_view_ = bank;
        if (looked_ && bank == last_bank_) return;
        looked_ = true;
        last_bank_ = bank;
        auto found = banks_.find(bank);
        last_records_ = found == banks_.end() ? nullptr : &found->second;
    }

    std::map<std::string, Records, std::less<>> banks_;
    bool looked_ = false;
    std::string last_bank_;
    std::string_view last_view_;
    const Records* last_records_ = nullptr;
};

// The outcome's cell and the start of the ticks', for each outcome, padded.
class OutcomeCells {
public:
    OutcomeCells() {
        for (int o = 0; o < OUTCOME_COUNT; ++o) {
            std::string& cell = cells_[static_cast<std::size_t>(o)];
            cell = std::string(outcome_words(static_cast<Outcome>(o))) + "</td><td class=\"number\">";
            sizes_[static_cast<std::size_t>(o)] = cell.size();
            cell.append(PADDING, '\0');
        }
    }
    std::string_view of(Outcome outcome) const {
        std::size_t o = static_cast<std::size_t>(outcome);
        return {cells_[o].data(), sizes_[o]};
    }

private:
    std::array<std::string, OUTCOME_COUNT> cells_;
    std::array<std::size_t, OUTCOME_COUNT> sizes_{};
};

// A question of a record the bank does not hold: its bank and number, and the words
// that say the bank lacks its answers.
void add_question_without_record(RowText& row, const JournalQuestion& q) {
    static const RecordTexts NO_TEXTS;
    row.plain("</td><td>").escaped(q.bank).plain(" nr. ").number(q.record).plain("</td><td>");
    if (q.outcome != OUTCOME_EXPIRED) add_answer(row, NO_TEXTS, q.answer);
    row.plain("</td><td>");
    add_answer(row, NO_TEXTS, 1);
    row.plain("</td><td>");
}

void test_questions_table(RecordCellsIndex& index, const JournalTest& test, PageText& html) {
    html += "<table class=\"answers\">\n<thead><tr><th class=\"number\">Nr.</th><th>Întrebarea</th>"
            "<th>Răspunsul ales</th><th>Răspunsul corect</th><th>Cum</th>"
            "<th class=\"number\">Tacte</th></tr></thead>\n<tbody>\n";
    static const OutcomeCells outcomes;
    for (const JournalQuestion& q : test.questions) {
        const RecordCells* record = index.of(q.bank, q.record);
        std::size_t most = record != nullptr ? record->most_row_bytes()
                                             : ROW_WORDS + LONGEST_REFERENCE * q.bank.size();
        html.row(most, [&q, record](RowText& row) {
            if (q.correct)
                row.plain("<tr><td class=\"number\">");
            else
                row.plain("<tr class=\"missed\"><td class=\"number\">");
            row.number(q.question);
            if (record == nullptr) {
                add_question_without_record(row, q);
            } else {
                row.padded(record->question());
                if (q.outcome == OUTCOME_EXPIRED)
                    row.plain("</td><td>");
                else if (q.answer >= 1 && q.answer <= 3)
                    row.padded(record->answer(q.answer));
                else
                    row.plain("răspunsul ").number(q.answer).plain(" din bancă</td><td>");
                row.padded(record->answer(1));
            }
            if (q.outcome >= 0 && q.outcome < OUTCOME_COUNT)
                row.padded(outcomes.of(q.outcome));
            else
                row.plain(outcome_words(q.outcome)).plain("</td><td class=\"number\">");
            row.number(q.ticks).plain("</td></tr>\n");
        });
    }
    html += "</tbody>\n</table>\n";
}

// A test's heading in the student's section.
void test_heading(const SubjectReport& r, const ReportRow& row, PageText& html) {
    bool folders = r.folders.size() > 1;
    std::size_t texts = row.finished.size() + row.folder.size() + row.duplicate_of.size();
    html.row(ROW_WORDS + LONGEST_REFERENCE * texts, [&row, folders](RowText& line) {
        line.plain("<h4>");
        if (row.finished.empty())
            line.plain("Testul fără dată");
        else
            line.plain("Testul din ").shown(row.finished);
        if (row.seconds >= 0) line.plain(", durata ").duration(row.seconds);
        line.plain(", nota ").grade(row.grade_tenths);
        if (folders) line.plain(", dosarul „").escaped(row.folder).plain("”");
        if (has_note(row)) line.plain(" (").note(row).plain(")");
        line.plain("</h4>\n");
    });
}

// Each student on a printed page of their own.
void student_sections(const SubjectReport& r, PageText& html) {
    RecordCellsIndex index(r);
    for (const StudentTests& student : students_of(r)) {
        html += "<section class=\"student\">\n<h3>";
        html.escaped(student.name) += "</h3>\n";
        for (const ReportRow* row : student.rows) {
            test_heading(r, *row, html);
            if (row->test == nullptr)
                html += "<p>Jurnalul nu are întrebările lui.</p>\n";
            else
                test_questions_table(index, *row->test, html);
        }
        for (const BrokenOff* b : student.broken_off)
            html += "<p>Început la " + html_escaped(shown_time(b->started)) + " și neterminat (" +
                    html_escaped(b->program) + ").</p>\n";
        html += "</section>\n";
    }
}

std::string sources_paragraph(const SubjectReport& r) {
    std::string text = "Din: " + joined(r.logs);
    if (!r.journals.empty()) text += "; jurnalele: " + joined(r.journals);
    if (!r.banks.empty()) text += "; băncile: " + joined(r.banks);
    text += "; dosarele: " + joined(r.folders) + ".";
    return "<p class=\"sources\">" + html_escaped(text) + "</p>\n";
}

}  // namespace

std::string html_escaped(std::string_view text) {
    std::string out(text.size() * LONGEST_REFERENCE, '\0');
    out.resize(RowText(out.data()).escaped(text).size());
    return out;
}

void results_page(const std::vector<SubjectReport>& reports, const PageFacts& facts, const PutPiece& put) {
    std::vector<std::string> subjects;
    for (const SubjectReport& r : reports) subjects.push_back(r.subject);
    std::string title = "Rezultatele testelor: " + joined(subjects);
    std::string_view head = PAGE_HEAD;
    std::size_t style = head.find("<style>");
    PageText html(put);
    html += head.substr(0, style);
    html += "<title>" + html_escaped(title) + "</title>\n";
    html += head.substr(style);
    html += "<h1>" + html_escaped(title) + "</h1>\n";
    html += "<p class=\"choices\">" + html_escaped("Făcută la " + shown_time(facts.made) + ". " + facts.choices) +
            "</p>\n";
    for (const SubjectReport& r : reports) {
        html += "<section class=\"log\">\n<h2>" + html_escaped(r.subject) + "</h2>\n" + sources_paragraph(r);
        tests_section(r, html);
        broken_off_section(r, html);
        html += summary_section(r);
        questions_section(r, html);
        html += "</section>\n";
        student_sections(r, html);
    }
    html += PAGE_TAIL;
    html.flush();
}
