#include "quizresults/results_html.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>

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

bool is_plain(std::string_view text) {
    for (char c : text)
        if (REFERRED[static_cast<unsigned char>(c)]) return false;
    return true;
}

constexpr std::size_t LONGEST_REFERENCE = 6;  // "&quot;"
constexpr std::size_t DIGITS = 24;            // a long long's, with its sign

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
    RowText& escaped(std::string_view text) {
        for (char c : text) {
            if (!REFERRED[static_cast<unsigned char>(c)]) {
                *into_++ = c;
                continue;
            }
            std::string_view reference = character_reference(c);
            std::memcpy(into_, reference.data(), reference.size());
            into_ += reference.size();
        }
        return *this;
    }
    RowText& text(std::string_view text, bool plain_text) { return plain_text ? plain(text) : escaped(text); }
    // At most DIGITS bytes.
    RowText& number(long long value) {
        into_ = std::to_chars(into_, into_ + DIGITS, value).ptr;
        return *this;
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
    PageText& number_cell(long long value) { return plain("<td class=\"number\">").number(value).plain("</td>"); }
    // A journal time as the page shows it; a time that is not one is shown as it is.
    PageText& shown(std::string_view time) {
        scratch_.clear();
        add_shown_time(scratch_, time);
        return escaped(scratch_);
    }
    PageText& duration(long long seconds) {
        scratch_.clear();
        add_duration_text(scratch_, seconds);
        return plain(scratch_);
    }
    PageText& grade(int tenths) {
        scratch_.clear();
        add_grade_text(scratch_, tenths);
        return plain(scratch_);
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
    std::string scratch_;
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

std::string row_note(const ReportRow& row) {
    if (!row.duplicate_of.empty()) return "găsit și în „" + row.duplicate_of.str() + "”: numărat o dată";
    return row.counted ? "" : "nenumărat";
}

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
        html.plain("<tr><td>").shown(row.finished).plain("</td><td class=\"number\" data-key=\"");
        html.number(row.seconds).plain("\">").duration(row.seconds).plain("</td>");
        html.cell(row.name).plain("<td class=\"number\">").grade(row.grade_tenths).plain("</td>");
        if (folders) html.cell(row.folder);
        html.cell(row_note(row)) += "</tr>\n";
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

// A record's texts, each looked at once for bytes that need a character reference.
struct PageRecord {
    const RecordTexts* texts = nullptr;
    std::array<bool, 4> plain{};  // the question, then answers 1 to 3
};

// The texts of the records, found by a look in a table per bank rather than a search
// among every bank's records, for the million questions of a year's tests.
class RecordTextsIndex {
public:
    explicit RecordTextsIndex(const SubjectReport& r) {
        for (const auto& [key, texts] : r.texts) {
            auto& records = banks_[key.first];
            if (key.second < 1) continue;
            std::size_t place = static_cast<std::size_t>(key.second);
            if (records.size() <= place) records.resize(place + 1);
            PageRecord& record = records[place];
            record.texts = &texts;
            record.plain[0] = is_plain(texts.question);
            for (int a = 1; a <= 3; ++a) record.plain[static_cast<std::size_t>(a)] = is_plain(stored_answer(texts, a));
        }
    }
    // A test's questions come mostly from one bank: it is looked for again only when
    // the bank changes.
    const PageRecord& of(std::string_view bank, int record) {
        static const RecordTexts NO_TEXTS;
        static const PageRecord NONE{&NO_TEXTS, {true, true, true, true}};
        // A test's questions hold its bank's name once: the same view, most often.
        bool same = looked_ && bank.data() == last_view_.data() && bank.size() == last_view_.size();
        if (!same && (!looked_ || bank != last_bank_)) {
            looked_ = true;
            last_bank_ = bank;
            auto found = banks_.find(bank);
            last_records_ = found == banks_.end() ? nullptr : &found->second;
        }
        last_view_ = bank;
        if (last_records_ == nullptr || record < 1 || static_cast<std::size_t>(record) >= last_records_->size())
            return NONE;
        const PageRecord& texts = (*last_records_)[static_cast<std::size_t>(record)];
        return texts.texts == nullptr ? NONE : texts;
    }

private:
    std::map<std::string, std::vector<PageRecord>, std::less<>> banks_;
    bool looked_ = false;
    std::string last_bank_;
    std::string_view last_view_;
    const std::vector<PageRecord>* last_records_ = nullptr;
};

// The bank's text of the answer, or the words that say the bank lacks it.
void add_answer(RowText& row, const PageRecord& record, int answer) {
    std::string_view stored = stored_answer(*record.texts, answer);
    if (stored.empty())
        row.plain("răspunsul ").number(answer).plain(" din bancă");
    else
        row.text(stored, record.plain[static_cast<std::size_t>(answer)]);
}

// The room a question's row may take: its words and numbers, and its texts escaped.
std::size_t most_row_bytes(const PageRecord& record, std::string_view bank) {
    constexpr std::size_t WORDS = 512;  // the row's own words and numbers take under 300
    std::size_t texts = record.texts->question.size() + bank.size();
    for (const std::string& answer : record.texts->answers) texts += answer.size();
    return WORDS + LONGEST_REFERENCE * texts;
}

void test_questions_table(RecordTextsIndex& index, const JournalTest& test, PageText& html) {
    html += "<table class=\"answers\">\n<thead><tr><th class=\"number\">Nr.</th><th>Întrebarea</th>"
            "<th>Răspunsul ales</th><th>Răspunsul corect</th><th>Cum</th>"
            "<th class=\"number\">Tacte</th></tr></thead>\n<tbody>\n";
    for (const JournalQuestion& q : test.questions) {
        const PageRecord& record = index.of(q.bank, q.record);
        html.row(most_row_bytes(record, q.bank), [&q, &record](RowText& row) {
            if (q.correct)
                row.plain("<tr><td class=\"number\">");
            else
                row.plain("<tr class=\"missed\"><td class=\"number\">");
            row.number(q.question).plain("</td><td>");
            if (record.texts->question.empty())
                row.escaped(q.bank).plain(" nr. ").number(q.record);
            else
                row.text(record.texts->question, record.plain[0]);
            row.plain("</td><td>");
            if (q.outcome != OUTCOME_EXPIRED) add_answer(row, record, q.answer);
            row.plain("</td><td>");
            add_answer(row, record, 1);
            // The outcomes' words need no character reference.
            row.plain("</td><td>").plain(outcome_words(q.outcome)).plain("</td><td class=\"number\">");
            row.number(q.ticks).plain("</td></tr>\n");
        });
    }
    html += "</tbody>\n</table>\n";
}

// A test's heading in the student's section.
void test_heading(const SubjectReport& r, const ReportRow& row, PageText& html) {
    html.plain("<h4>");
    if (row.finished.empty())
        html.plain("Testul fără dată");
    else
        html.plain("Testul din ").shown(row.finished);
    if (row.seconds >= 0) html.plain(", durata ").duration(row.seconds);
    html.plain(", nota ").grade(row.grade_tenths);
    if (r.folders.size() > 1) html.plain(", dosarul „").escaped(row.folder).plain("”");
    if (std::string note = row_note(row); !note.empty()) html.plain(" (").escaped(note).plain(")");
    html += "</h4>\n";
}

// Each student on a printed page of their own.
void student_sections(const SubjectReport& r, PageText& html) {
    RecordTextsIndex index(r);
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
