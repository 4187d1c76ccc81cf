// The editor's list in a pseudo-terminal: bankedit lists a bank of long records page by
// page, beside the floor (list_floor: a small C program that reads five records, writes
// them and reads a line, page by page), both on the same bank in the same run. It
// prints the CPU time per page of each (from the page after the first to the last) and
// their ratio. Not a test: the figures depend on the machine.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/editor_builds.h"
#include "tests/editor/bank_fixture.h"
#include "tests/editor/screen_texts.h"
#include "tests/support/pty_harness.h"

namespace {

constexpr int PAGES = 1000;
constexpr int RUNS = 31;

RecordTexts long_texts(int number) {
    std::string n = std::to_string(number);
    std::string question = "Intrebarea de proba numarul " + n + ", cu un text cat al unei intrebari adevarate";
    RecordTexts texts{question, {}};
    for (int k = 1; k <= 3; ++k)
        texts.answers[k - 1] = "Raspunsul " + std::to_string(k) + " al intrebarii " + n + ", pe care studentul il alege";
    return texts;
}

double cpu_seconds(pid_t pid) {
    clockid_t clock;
    timespec cpu{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &cpu) != 0) return 0.0;
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}

// The last row of page `page` (from 1) as both programs show it.
std::string last_answer_of(int page) {
    RecordTexts texts = long_texts(page * 5);
    return " R 3   " + texts.answers[2];
}

// CPU seconds per page after the first; negative when a page did not come.
double list_pages(PtyTerminal* t, const std::string& first_screen) {
    if (!first_screen.empty() && !pty_wait_row(t, 1, first_screen)) return -1.0;
    if (!first_screen.empty()) pty_type(t, "C\r");
    double start = 0.0;
    for (int page = 1; page <= PAGES; ++page) {
        if (!pty_wait_row(t, 24, last_answer_of(page))) return -1.0;
        if (page == 1) start = cpu_seconds(pty_pid(t));
        if (page == PAGES) return (cpu_seconds(pty_pid(t)) - start) / (PAGES - 1);
        pty_type(t, "\r");
    }
    return -1.0;
}

}  // namespace

int main() {
    const EditorBuild& build = EDITOR_BUILDS[BANKEDIT];
    std::string folder = make_test_folder();
    std::string bank;
    for (int n = 1; n <= PAGES * 5; ++n) bank += record_bytes(build, long_texts(n));
    write_file(folder + "/" + std::string(build.bank_name), bank);
    // Each in turn, several times, so that a busy moment of the machine falls on both.
    std::vector<double> editor, floor;
    for (int run = 0; run < RUNS; ++run) {
        PtyHandle e = pty_start(program_path("bankedit"), folder);
        double per_page = list_pages(e, MENU_ROW);
        if (per_page < 0) {
            std::fprintf(stderr, "benchmark: bankedit's pages did not come\n%s\n", pty_screen(e).c_str());
            return 1;
        }
        editor.push_back(per_page);
        pty_close(e);
        PtyHandle f = pty_start(LIST_FLOOR, folder, {std::string(build.bank_name)});
        per_page = list_pages(f, "");
        if (per_page < 0) {
            std::fprintf(stderr, "benchmark: the floor's pages did not come\n%s\n", pty_screen(f).c_str());
            return 1;
        }
        floor.push_back(per_page);
        pty_close(f);
    }
    // Each run's two figures were taken moments apart, under the same load: their ratio
    // moves less than either, so its median and spread are printed beside the medians'.
    std::vector<double> ratios;
    for (int run = 0; run < RUNS; ++run) ratios.push_back(editor[run] / floor[run]);
    std::sort(editor.begin(), editor.end());
    std::sort(floor.begin(), floor.end());
    std::sort(ratios.begin(), ratios.end());
    double e = editor[RUNS / 2], f = floor[RUNS / 2];
    std::printf("listing %d pages of 5 records (medians of %d runs, CPU per page after the first)\n", PAGES, RUNS);
    std::printf("  bankedit:              %6.1f us\n", 1e6 * e);
    std::printf("  floor (list_floor):    %6.1f us\n", 1e6 * f);
    std::printf("  bankedit / floor:      %6.2f\n", e / f);
    std::printf("  per run, median:       %6.2f (%.2f to %.2f)\n", ratios[RUNS / 2], ratios.front(), ratios.back());
    return 0;
}
