// banktext on a bank of 32,767 questions, the most a test draws from: import of the
// text and export of the bank in each format, each beside cat copying the same bytes
// (the text read for an import, the bank read for an export) into a file of the same
// folder, in turn in the same run so that a busy moment of the machine falls on both.
// It prints the median wall time of each, the ratio, and the program's peak memory
// (the child's maximum resident set). The XML import runs beside a second floor as well,
// the XML parser alone on the same text, so that what the import adds to the parser shows.
// Not a test: the figures depend on the machine.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/measured_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace {

constexpr int QUESTIONS = 32767;
constexpr int RUNS = 7;

// Romanian texts of a real question's length, with a letter or two of code page 852's
// upper half in each.
std::string aiken_text() {
    std::string text;
    for (int n = 1; n <= QUESTIONS; ++n) {
        std::string number = std::to_string(n);
        text.append("Întrebarea de probă numărul ").append(number).append(", cu un text cât al unei întrebări adevărate?\n");
        for (int k = 1; k <= 3; ++k)
            text.append(1, static_cast<char>('A' + k - 1))
                .append(". Răspunsul ")
                .append(std::to_string(k))
                .append(" al întrebării ")
                .append(number)
                .append(", pe care studentul îl alege\n");
        text += "ANSWER: B\n\n";
    }
    return text;
}

struct Figure {
    std::string what;
    double program;
    double floor;
    long peak_kb;
    double parser;  // the XML parser alone, 0 where not run
};

// The program, cat of `floor_input` and, where `parser` is given, the XML parser alone on
// the same input, in turn, RUNS times each; false when one of them fails.
bool measure(const std::string& folder, const std::string& what, const std::vector<std::string>& program,
             const std::string& program_output, const std::string& floor_input, std::vector<Figure>& figures,
             const std::string& parser = "") {
    std::vector<double> times, floors, parsings;
    long peak_kb = 0;
    for (int run = 0; run < RUNS; ++run) {
        MeasuredRun done = run_measured(folder, program, program_output, "errors.txt");
        if (done.exit_code != 0) {
            std::fprintf(stderr, "benchmark: %s failed (%d):\n%s\n", what.c_str(), done.exit_code,
                         read_file(folder + "/errors.txt").c_str());
            return false;
        }
        times.push_back(done.seconds);
        peak_kb = std::max(peak_kb, done.peak_kib);
        MeasuredRun copy = run_measured(folder, {"cat", floor_input}, "copy.out", "copy.err");
        if (copy.exit_code != 0) {
            std::fprintf(stderr, "benchmark: cat %s failed\n", floor_input.c_str());
            return false;
        }
        floors.push_back(copy.seconds);
        if (parser.empty()) continue;
        MeasuredRun parsing = run_measured(folder, {parser, floor_input}, "/dev/null", "parse.err");
        if (parsing.exit_code != 0) {
            std::fprintf(stderr, "benchmark: %s %s failed:\n%s\n", parser.c_str(), floor_input.c_str(),
                         read_file(folder + "/parse.err").c_str());
            return false;
        }
        parsings.push_back(parsing.seconds);
    }
    figures.push_back({what, median(times), median(floors), peak_kb, parser.empty() ? 0.0 : median(parsings)});
    return true;
}

}  // namespace

int main() {
    ScratchFolder scratch;
    if (!make_scratch_folder(scratch, "banktext_benchmark")) {
        std::fprintf(stderr, "benchmark: no scratch folder\n");
        return 1;
    }
    const std::string folder = scratch.path;
    write_file(folder + "/bank.txt", aiken_text());
    // The other formats' texts are the program's own export of the same bank.
    struct Format {
        const char* name;
        const char* text;
    };
    const Format formats[] = {{"aiken", "bank.txt"}, {"gift", "bank.gift"}, {"csv", "bank.csv"}, {"moodlexml", "bank.xml"}};
    const std::string banktext = BANKTEXT;
    std::vector<Figure> figures;
    bool ok = run_measured(folder, {banktext, "import", "bank.txt", "BANK.REQ"}, "out.txt", "errors.txt").exit_code == 0;
    for (const Format& format : formats) {
        if (!ok) break;
        if (format.text != std::string("bank.txt"))
            ok = run_measured(folder, {banktext, "export", "--format", format.name, "BANK.REQ"}, format.text, "errors.txt")
                     .exit_code == 0;
        bool xml = format.name == std::string("moodlexml");
        ok = ok && measure(folder, std::string("import ") + format.name,
                           {banktext, "import", "--format", format.name, format.text, "BANK.REQ"}, "out.txt",
                           format.text, figures, xml ? XML_PARSE_FLOOR : "");
        ok = ok && measure(folder, std::string("export ") + format.name,
                           {banktext, "export", "--format", format.name, "BANK.REQ"}, "export.out", "BANK.REQ",
                           figures);
    }
    if (!ok) std::fprintf(stderr, "benchmark: banktext failed\n%s\n", read_file(folder + "/errors.txt").c_str());
    leave_scratch_folder(scratch);
    if (!ok) return 1;
    std::printf("banktext on %d questions (medians of %d runs, wall time; the floor: cat of the same bytes into a "
                "file)\n",
                QUESTIONS, RUNS);
    std::printf("  %-18s %10s %10s %7s %12s\n", "", "banktext", "cat", "ratio", "peak memory");
    for (const Figure& figure : figures)
        std::printf("  %-18s %8.1f ms %7.1f ms %7.2f %8.1f MiB\n", figure.what.c_str(), 1e3 * figure.program,
                    1e3 * figure.floor, figure.program / figure.floor, static_cast<double>(figure.peak_kb) / 1024.0);
    std::printf("beside the XML parser alone (expat with no handlers, in the same 64 KiB pieces), in the same runs\n");
    std::printf("  %-18s %10s %10s %7s\n", "", "banktext", "parser", "ratio");
    for (const Figure& figure : figures)
        if (figure.parser > 0)
            std::printf("  %-18s %8.1f ms %7.1f ms %7.2f\n", figure.what.c_str(), 1e3 * figure.program,
                        1e3 * figure.parser, figure.program / figure.parser);
    return 0;
}
