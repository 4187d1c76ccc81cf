// quizresults: the teacher's report of the results logs and their journals. A
// command-line tool: it never starts the console, and it reports on standard error.
#include "platform/platform.h"
#include "tools/results_command_line.h"
#include "tools/results_files.h"
#include "tools/results_gather.h"
#include "tools/results_html.h"
#include "tools/results_report.h"

namespace {

bool write_output(std::string_view text) { return write_standard_output(text) == 0; }

std::string text_report(const LogReport& report, bool questions) {
    std::string out = "=== ";
    out += report.log_name;
    out += " ===\n";
    out += tests_table(report);
    out += '\n';
    out += summary_text(report.summary);
    if (questions) {
        out += '\n';
        out += questions_table(report);
    }
    out += '\n';
    return out;
}

// Handles the logs one by one and builds standard output as a single string. A log that gather_log
// refuses is skipped while the rest are still reported; failed is never reset here, so once set it
// makes the exit status RESULTS_FAILED even though the other reports were printed.
int run(const ResultsOptions& options) {
    std::vector<std::string> logs = options.logs.empty() ? logs_in_folder() : options.logs;
    if (logs.empty()) {
        report_problem("niciun jurnal .prn în dosarul curent");
        return RESULTS_FAILED;
    }
    bool failed = false;
    std::vector<LogReport> reports;
    std::string out = options.csv ? CSV_HEADER : "";
    for (const std::string& log : logs) {
        LogReport report;
        if (!gather_log(log, report, failed)) continue;
        // CSV wins over the text report. With an HTML file and no CSV, nothing is added per log;
        // with both, the rows go to standard output and the page to its file.
        if (options.csv) out += csv_rows(report);
        else if (options.html_file.empty()) out += text_report(report, options.questions);
        // Moved only after the rows or text are built, because both read the report.
        reports.push_back(std::move(report));
    }
    if (!options.html_file.empty()) {
        std::string reason;
        if (replace_file(options.html_file, results_page(reports), reason)) {
            // Left out in CSV mode, where this sentence would end up among the rows.
            if (!options.csv) out += "Pagina e scrisă în „" + options.html_file + "”.\n";
        } else {
            report_problem("nu pot scrie pagina „" + options.html_file + "”: " + reason);
            failed = true;
        }
    }
    if (!write_output(out)) {
        report_problem("nu pot scrie la ieșirea standard");
        return RESULTS_FAILED;
    }
    return failed ? RESULTS_FAILED : RESULTS_DONE;
}

}  // namespace

int main(int argc, char** argv) {
    open_standard_streams();
    ResultsOptions options = parse_results_options({argv + 1, argv + argc});
    // Tested before help, so a usage fault decides the exit status if both are set.
    if (!options.usage_fault.empty()) {
        write_standard_error("quizresults: " + options.usage_fault + "\nÎncercați „quizresults --help”.\n");
        return RESULTS_BAD_USAGE;
    }
    if (options.help) return write_output(RESULTS_USAGE) ? RESULTS_DONE : RESULTS_FAILED;
    return run(options);
}
