#include "quizresults/results_text.h"

#include <algorithm>
#include <string_view>

#include "quizresults/results_names.h"
#include "quizresults/results_times.h"

namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    std::size_t used = columns_of(text);
    if (used < width) out.append(width - used, ' ');
    return out;
}

std::string right_aligned(std::string_view text, std::size_t width) {
    std::size_t used = columns_of(text);
    return (used < width ? std::string(width - used, ' ') : std::string()) + std::string(text);
}

std::string share_of(int part, int whole) {
    return whole == 0 ? "-" : percent_text(static_cast<double>(part) / whole);
}

constexpr std::size_t DATE_WIDTH = 16;
constexpr std::size_t DURATION_WIDTH = 7;
constexpr std::size_t NAME_WIDTH = 40;
constexpr int HISTOGRAM_WIDTH = 40;

std::string histogram_label(int bar) {
    if (bar == HISTOGRAM_BARS - 1) return "10.0    ";
    return right_aligned(std::to_string(bar) + ".0-" + std::to_string(bar) + ".5", 8);
}

// What the row's last column says of it: another folder's copy, or not counted.
std::string row_note(const ReportRow& row) {
    if (!row.duplicate_of.empty()) return "  (găsit și în „" + row.duplicate_of.str() + "”: numărat o dată)";
    if (!row.counted) return "  (nenumărat)";
    return {};
}

std::string histogram_text(const GradeSummary& s) {
    std::string out = "Histograma notelor:\n";
    int largest = 1;
    for (int count : s.histogram) largest = std::max(largest, count);
    for (int bar = 0; bar < HISTOGRAM_BARS; ++bar) {
        int count = s.histogram[static_cast<std::size_t>(bar)];
        int length = (count * HISTOGRAM_WIDTH + largest - 1) / largest;
        // One piece at a time: g++ 12 at -O3 misreads a literal joined to a string here.
        out += "  ";
        out += histogram_label(bar);
        out += " │";
        for (int k = 0; k < length; ++k) out += "█";
        if (count > 0) {
            out += ' ';
            out += std::to_string(count);
        }
        out += '\n';
    }
    return out;
}

std::string question_lines(const SubjectReport& report, const JournalTest& test) {
    std::string out;
    for (const JournalQuestion& q : test.questions) {
        RecordTexts texts = report.texts.of(q.bank, q.record);
        std::string question = texts.question.empty() ? std::string(q.bank) + " nr. " + std::to_string(q.record)
                                                       : std::string(texts.question);
        out += right_aligned(std::to_string(q.question), 4) + ". " + question + "\n";
        out += "      ";
        out += outcome_words(q.outcome);
        out += ", " + std::to_string(q.ticks) + " tacte";
        if (q.outcome != OUTCOME_EXPIRED) out += "; ales: " + answer_text(texts, q.answer);
        if (!q.correct) out += "; corect: " + answer_text(texts, 1);
        out += "\n";
    }
    return out;
}

}  // namespace

std::string subject_heading(const SubjectReport& report) {
    std::string out = "=== ";
    for (std::size_t i = 0; i < report.logs.size(); ++i) out += (i > 0 ? ", " : "") + report.logs[i];
    return out + " ===\n";
}

void tests_table(const SubjectReport& report, const std::function<void(std::string_view)>& take) {
    bool folders = report.folders.size() > 1;
    take(padded("Data și ora", DATE_WIDTH) + "  " + right_aligned("Durata", DURATION_WIDTH) + "  " +
         padded("Nume", NAME_WIDTH) + "  Nota" + (folders ? "  Dosar" : "") + "\n");
    for (const ReportRow& row : report.rows)
        take(padded(shown_time(row.finished), DATE_WIDTH) + "  " +
             right_aligned(duration_text(row.seconds), DURATION_WIDTH) + "  " + padded(row.name, NAME_WIDTH) + "  " +
             right_aligned(grade_text(row.grade_tenths), 4) + (folders ? "  " + row.folder.str() : "") + row_note(row) +
             "\n");
}

std::string broken_off_text(const SubjectReport& report) {
    if (report.broken_off.empty()) return {};
    bool folders = report.folders.size() > 1;
    std::string out = "Începute și neterminate:\n";
    for (const BrokenOff& b : report.broken_off)
        out += padded(shown_time(b.started), DATE_WIDTH) + "  " + std::string(DURATION_WIDTH, ' ') + "  " +
               padded(b.name, NAME_WIDTH) + "  " + b.program + (folders ? "  " + b.folder : "") + "\n";
    return out;
}

std::string summary_text(const SubjectReport& report, AttemptChoice attempts) {
    const GradeSummary& s = report.summary;
    std::string out = "Numărate: " + attempts_text(attempts) + "; începute și neterminate: " +
                      std::to_string(report.broken_off.size()) + "\n";
    if (s.tests == 0) return out + "Niciun test.\n";
    out += "Teste: " + std::to_string(s.tests) + "   media: " + decimal_text(s.mean, 2) +
           "   mediana: " + decimal_text(s.median, 2) + "   cea mai mică: " + grade_text(s.lowest_tenths) +
           "   cea mai mare: " + grade_text(s.highest_tenths) + "\n";
    out += "Abaterea standard: " + (s.has_deviation ? decimal_text(s.standard_deviation, 2) : std::string("-")) +
           "   au luat cel puțin 5.0: " + std::to_string(s.passed) + " din " + std::to_string(s.tests) + "\n";
    const TestReliability& r = report.reliability;
    out += "Din " + std::to_string(r.tests) + (r.tests == 1 ? " test" : " teste") + " cu jurnal: ";
    out += r.has_alpha ? "alfa Cronbach " + decimal_text(r.alpha, 2) + ", eroarea standard de măsurare " +
                             decimal_text(r.measurement_error, 2) + "\n"
                       : std::string("prea puține pentru alfa Cronbach\n");
    return out + histogram_text(s);
}

void questions_table(const SubjectReport& report, const std::function<void(std::string_view)>& take) {
    if (report.journals.empty()) return take("Fără jurnal: nicio analiză a întrebărilor.\n");
    if (report.items.empty()) return take("Jurnalul nu are niciun test numărat.\n");
    take("Întrebările, cele mai grele întâi:\n");
    take("Banca         Nr.  Puse  Ușurința  La timp  Târzii  Expirate  Tacte     Alese  Discr.  Efic.  Semn  "
         "Întrebarea\n");
    for (const ItemStats& item : report.items) {
        std::string chosen = std::to_string(item.chosen[1]) + "/" + std::to_string(item.chosen[2]) + "/" +
                             std::to_string(item.chosen[3]);
        take(padded(item.bank, 12) + " " + right_aligned(std::to_string(item.record), 4) + " " +
             right_aligned(std::to_string(item.asked), 5) + " " + right_aligned(percent_text(item.facility()), 9) +
             " " + right_aligned(share_of(item.right_in_time, item.asked), 8) + " " +
             right_aligned(share_of(item.late, item.asked), 7) + " " +
             right_aligned(share_of(item.expired, item.asked), 9) + " " +
             right_aligned(decimal_text(item.mean_ticks, 1), 6) + " " + right_aligned(chosen, 9) + " " +
             right_aligned(item.has_discrimination ? decimal_text(item.discrimination, 2) : "-", 7) + " " +
             right_aligned(item.has_discrimination ? decimal_text(item.efficiency, 2) : "-", 6) + "  " +
             padded(item_marks(item), 4) + "  ");
        take(item.question_text);
        take("\n");
    }
    take(MARKS_LEGEND);
}

std::string student_sections_text(const SubjectReport& report) {
    std::string out;
    for (const StudentTests& student : students_of(report)) {
        out += "--- " + student.name + " ---\n";
        for (const ReportRow* row : student.rows) {
            out += "Testul " + (row->finished.empty() ? std::string("fără dată") : "din " + shown_time(row->finished));
            if (row->seconds >= 0) out += ", durata " + duration_text(row->seconds);
            out += ", nota " + grade_text(row->grade_tenths);
            if (report.folders.size() > 1) out += ", dosarul „" + row->folder.str() + "”";
            out += row_note(*row) + "\n";
            if (row->test == nullptr) out += "      (jurnalul nu are întrebările lui)\n";
            else out += question_lines(report, *row->test);
        }
        for (const BrokenOff* b : student.broken_off)
            out += "Început la " + shown_time(b->started) + " și neterminat (" + b->program + ")\n";
    }
    return out;
}
