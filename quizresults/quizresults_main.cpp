// quizresults: the teacher's report of the results logs and their journals. A
// command-line tool: it never starts the console, and it reports on standard error.
#include <cstdio>

#include "platform/platform.h"
#include "quizresults/page_name.h"
#include "quizresults/results_command_line.h"
#include "quizresults/results_files.h"
#include "quizresults/results_gather.h"
#include "quizresults/results_html.h"
#include "quizresults/results_spreadsheet.h"
#include "quizresults/results_text.h"
#include "quizresults/results_times.h"

namespace {

bool write_output(std::string_view text) { return write_standard_output(text) == 0; }

// The parts one after the other, each after an empty line, written out in pieces of
// about 64 KiB, so that a year's table is never held whole; false when standard output
// takes them not.
bool write_text_report(const SubjectReport& report, const ResultsOptions& options) {
    constexpr std::size_t PIECE = std::size_t{1} << 16;
    std::string pending = subject_heading(report);
    bool written = true;
    auto put = [&pending, &written](std::string_view text) {
        pending += text;
        if (pending.size() < PIECE) return;
        written = written && write_output(pending);
        pending.clear();
    };
    tests_table(report, put);
    auto put_part = [&put](const std::string& part) {
        if (part.empty()) return;
        put("\n");
        put(part);
    };
    put_part(broken_off_text(report));
    put_part(summary_text(report, options.choices.attempts));
    if (options.questions) {
        put("\n");  // the table is never empty
        questions_table(report, put);
    }
    if (!options.choices.student.empty()) put_part(student_sections_text(report));
    put("\n");
    return written && write_output(pending);
}

int refuse_usage(const std::string& fault) {
    write_standard_error("quizresults: " + fault + "\nÎncercați „quizresults --help”.\n");
    return RESULTS_BAD_USAGE;
}

std::vector<std::string> files_read(const std::vector<SubjectReport>& reports) {
    std::vector<std::string> files;
    for (const SubjectReport& r : reports)
        for (const std::vector<std::string>* names : {&r.logs, &r.journals, &r.banks})
            files.insert(files.end(), names->begin(), names->end());
    return files;
}

std::vector<std::string> logs_read(const std::vector<SubjectReport>& reports) {
    std::vector<std::string> logs;
    for (const SubjectReport& r : reports) logs.insert(logs.end(), r.logs.begin(), r.logs.end());
    return logs;
}

// The page and the sheet: a file of the same name in another case is replaced under its
// own name, so that the folder never holds two files that every program takes for one.
struct Output {
    std::string name;  // as found
    OutputKind kind;
    std::string what;  // "Pagina", "Foaia"
};

std::string today_text() {
    LocalTime now = local_time();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

// The page or the sheet, made while it is written, so that a year's is never held whole.
MakePieces output_pieces(const Output& output, const std::vector<SubjectReport>& reports,
                         const ResultsOptions& options) {
    if (output.kind == OutputKind::PAGE)
        return [&reports, facts = PageFacts{today_text(), choices_text(options)}](const PutPiece& put) {
            results_page(reports, facts, put);
        };
    return [&reports, questions = options.questions](const PutPiece& put) {
        if (questions)
            questions_sheet(reports, SheetStyle::EXCEL, put);
        else
            tests_sheet(reports, SheetStyle::EXCEL, put);
    };
}

int run(const ResultsOptions& options) {
    std::vector<Output> outputs;
    if (!options.html_file.empty()) outputs.push_back({resolve_file_name(options.html_file), OutputKind::PAGE, "Pagina"});
    if (!options.excel_file.empty())
        outputs.push_back({resolve_file_name(options.excel_file), OutputKind::SHEET, "Foaia"});
    bool failed = false;
    std::vector<SubjectReport> reports;
    if (!gather_reports(options.paths, options.choices, reports, failed)) return RESULTS_FAILED;
    for (const Output& output : outputs)
        if (std::string fault = output_name_fault(output.name, output.kind, files_read(reports), logs_read(reports));
            !fault.empty())
            return refuse_usage(fault);
    std::string out;
    bool written = true;
    if (options.csv) {
        // Written out as it is made; a failure is told after the files.
        auto put = [&written](std::string_view piece) { written = written && write_output(piece); };
        if (options.questions)
            questions_sheet(reports, SheetStyle::CSV, put);
        else
            tests_sheet(reports, SheetStyle::CSV, put);
    } else if (outputs.empty()) {
        // Each subject as it is written out, so that a year's tables are not held together.
        for (const SubjectReport& report : reports)
            if (!write_text_report(report, options)) {
                report_problem("nu pot scrie la ieșirea standard");
                return RESULTS_FAILED;
            }
    }
    for (const Output& output : outputs) {
        std::string reason;
        if (write_report_output(output.name, output_pieces(output, reports, options), reason)) {
            if (!options.csv) out += output.what + " e scrisă în „" + output.name + "”.\n";
        } else {
            report_problem("nu pot scrie " + std::string(output.kind == OutputKind::PAGE ? "pagina" : "foaia") + " „" +
                           output.name + "”: " + reason);
            failed = true;
        }
    }
    if (!written || !write_output(out)) {
        report_problem("nu pot scrie la ieșirea standard");
        return RESULTS_FAILED;
    }
    return failed ? RESULTS_FAILED : RESULTS_DONE;
}

}  // namespace

int main(int argc, char** argv) {
    open_standard_streams();
    ResultsOptions options = parse_results_options({argv + 1, argv + argc});
    if (!options.usage_fault.empty()) return refuse_usage(options.usage_fault);
    if (options.help) return write_output(RESULTS_USAGE) ? RESULTS_DONE : RESULTS_FAILED;
    return run(options);
}
