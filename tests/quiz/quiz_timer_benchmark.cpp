// The answer timer of the real quiz_isdncid in a pseudo-terminal, with the tick this
// build tree has (QUIZ_TICK_MS). Prints three figures:
//   - the CPU time the quiz uses while it waits 10 s at questions with no key (when a
//     question expires sooner, as with short test ticks, the next one is started and
//     the waiting goes on), as a share of one core;
//   - the tick error over one question of 180 ticks: the time from the display of the
//     count 0 to that of the count 180, against 180 ticks;
//   - the bytes sent to the terminal per tick, before and after the late notice.
// Not a test: the figures depend on the machine and say nothing on their own.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/quiz/e2e_quiz.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double children_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& v) { return static_cast<double>(v.tv_sec) + v.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool fail(const char* what, PtyTerminal* t) {
    std::fprintf(stderr, "benchmark: %s\n%s\n", what, pty_screen(t).c_str());
    return false;
}

PtyHandle start_quiz(const std::string& folder) {
    PtyHandle t = pty_start(program_path("quiz_isdncid"), folder);
    if (!enter_name(t, "Banc de proba")) t.reset();
    return t;
}

const int QUESTION_MS = 180 * BUILT_TICK_MS + 5000;

bool measure_waiting_cpu(const std::string& folder) {
    constexpr double WAIT_SECONDS = 10.0;
    double cpu_before = children_cpu_seconds();
    PtyHandle t = start_quiz(folder);
    if (t == nullptr || !wait_question(t, 1)) return fail("no first question", t);
    Clock::time_point start = Clock::now();
    int question = 1;
    while (seconds_since(start) < WAIT_SECONDS) {
        int left_ms = static_cast<int>((WAIT_SECONDS - seconds_since(start)) * 1000) + 1;
        if (pty_wait_text(t, "TIMP EXPIRAT", left_ms) && question < 10) {
            pty_type(t, " ");
            if (!wait_question(t, ++question)) return fail("no next question", t);
        }
    }
    double waited = seconds_since(start);
    pty_type(t, "\x03");
    if (pty_wait_exit(t, 5000) != 255) return fail("the break key did not end the quiz", t);
    pty_close(t);
    double cpu = children_cpu_seconds() - cpu_before;
    std::printf("CPU while waiting:   %.3f s of CPU in %.1f s (%.3f %% of one core; start-up included)\n", cpu,
                waited, 100.0 * cpu / waited);
    return true;
}

bool measure_ticks(const std::string& folder) {
    PtyHandle t = start_quiz(folder);
    if (t == nullptr || !pty_wait_row(t, 5, " INTREBAREA NR.  1")) return fail("no first question", t);
    if (!pty_wait_text(t, "T = 0/ 180")) return fail("no count 0", t);
    Clock::time_point start = Clock::now();
    uint64_t bytes_at_0 = pty_bytes_received(t);
    if (!pty_wait_text(t, "T = 10/ 180", QUESTION_MS)) return fail("no count 10", t);
    uint64_t bytes_at_10 = pty_bytes_received(t);
    if (!pty_wait_text(t, "T = 110/ 180", QUESTION_MS)) return fail("no count 110", t);
    uint64_t bytes_at_110 = pty_bytes_received(t);
    if (!pty_wait_text(t, "T = 130/ 180", QUESTION_MS)) return fail("no count 130", t);
    uint64_t bytes_at_130 = pty_bytes_received(t);
    if (!pty_wait_text(t, "T = 170/ 180", QUESTION_MS)) return fail("no count 170", t);
    uint64_t bytes_at_170 = pty_bytes_received(t);
    if (!pty_wait_text(t, "T = 180/ 180", QUESTION_MS)) return fail("no count 180", t);
    double measured = seconds_since(start);
    uint64_t bytes_at_180 = pty_bytes_received(t);
    pty_type(t, "\x03");
    pty_wait_exit(t, 5000);
    pty_close(t);

    double expected = 180.0 * BUILT_TICK_MS / 1000.0;
    std::printf("Tick error:          180 ticks took %.3f s, expected %.3f s (%+.3f %%)\n", measured, expected,
                100.0 * (measured - expected) / expected);
    std::printf("Bytes per tick:      %.1f in ticks 10 to 110, %.1f in ticks 130 to 170 (late notice),"
                " %.1f over the question\n",
                (bytes_at_110 - bytes_at_10) / 100.0, (bytes_at_170 - bytes_at_130) / 40.0,
                (bytes_at_180 - bytes_at_0) / 180.0);
    return true;
}

}  // namespace

int main() {
    std::string folder = make_test_folder();
    write_test_bank(folder, "ISDNCID.REQ", 12);
    std::printf("quiz_isdncid with a tick of %d ms (QUIZ_TICK_MS of this build)\n", BUILT_TICK_MS);
    bool ok = measure_waiting_cpu(folder) && measure_ticks(folder);
    return ok ? 0 : 1;
}
