// The answer timer of a real quiz program in a pseudo-terminal, with the tick this build
// tree has (QUIZ_TICK_MS). For each program named on the command line (by default this
// build's quiz_isdncid; name an older build's program too to compare in the same run)
// it prints:
//   - start-up: the time from the start of the program to its name prompt on the screen,
//     beside that of the floor (start_up_floor: raw mode and one 80 × 25 screen drawn);
//   - per tick, while the counter runs (ticks 10 to 110) and in the late phase (ticks
//     130 to 170): the CPU time the program used, its system calls (counted by the
//     kernel's syscall tracepoint; shown as unavailable where perf events are not
//     allowed), and the bytes it sent to the terminal;
//   - beside it, the floor: the CPU time per tick of a thread that does nothing but wait
//     on a pseudo-terminal until the next tick and write two bytes to it, over the same
//     100 ticks as the program's first figure, so that a busy machine weighs on both;
//   - the tick error over one question: the time from the display of the count 0 to
//     that of the count 180, against 180 ticks.
// Not a test: the figures depend on the machine and say nothing on their own.
#include <linux/perf_event.h>
#include <poll.h>
#include <pty.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/quiz/e2e_quiz.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The kernel's counter of the system calls that one process enters; -1 when the
// machine does not allow it.
int open_syscall_counter(int pid) {
    for (const char* path : {"/sys/kernel/tracing/events/raw_syscalls/sys_enter/id",
                             "/sys/kernel/debug/tracing/events/raw_syscalls/sys_enter/id"}) {
        std::ifstream in(path);
        long long id = -1;
        if (!(in >> id)) continue;
        perf_event_attr attr{};
        attr.size = sizeof attr;
        attr.type = PERF_TYPE_TRACEPOINT;
        attr.config = static_cast<unsigned long long>(id);
        return static_cast<int>(syscall(SYS_perf_event_open, &attr, pid, -1, -1, 0));
    }
    return -1;
}

struct Sample {
    double cpu_seconds;  // of the program
    long long syscalls;  // -1 when not counted
    uint64_t bytes;      // it sent to the terminal
};

Sample sample(PtyTerminal* t, int counter) {
    Sample s{0.0, -1, pty_bytes_received(t)};
    clockid_t cpu_clock;
    timespec cpu{};
    if (clock_getcpuclockid(pty_pid(t), &cpu_clock) == 0 && clock_gettime(cpu_clock, &cpu) == 0)
        s.cpu_seconds = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
    long long count = 0;
    if (counter >= 0 && read(counter, &count, sizeof count) == static_cast<ssize_t>(sizeof count)) s.syscalls = count;
    return s;
}

void print_per_tick(const char* phase, const Sample& from, const Sample& to, int ticks, double floor_cpu) {
    const double cpu = (to.cpu_seconds - from.cpu_seconds) / ticks;
    std::printf("  per tick, %-24s %7.1f us CPU (%.2f x the floor), ", phase, 1e6 * cpu, cpu / floor_cpu);
    if (from.syscalls >= 0)
        std::printf("%5.2f system calls, ", static_cast<double>(to.syscalls - from.syscalls) / ticks);
    else
        std::printf("system calls not countable here, ");
    std::printf("%5.2f bytes\n", static_cast<double>(to.bytes - from.bytes) / ticks);
}

bool fail(const char* what, PtyTerminal* t) {
    std::fprintf(stderr, "benchmark: %s\n%s\n", what, pty_screen(t).c_str());
    return false;
}

// One start-up of each program in turn, many times over, so that a busy moment of the
// machine falls on all of them alike.
bool measure_start_ups(std::vector<std::string> programs, const std::string& folder) {
    constexpr int RUNS = 101;
    programs.emplace_back(START_UP_FLOOR);  // last: the others' figures are beside it
    std::vector<std::vector<double>> times(programs.size());
    for (int run = 0; run < RUNS; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Clock::time_point start = Clock::now();
            PtyHandle t = pty_start(programs[p], folder);
            if (!pty_wait_row(t, 1, " Numele studentului")) return fail("no name prompt", t);
            times[p].push_back(seconds_since(start));
            pty_type(t, "\x03");
            pty_wait_exit(t);
        }
    }
    for (std::vector<double>& runs : times) std::sort(runs.begin(), runs.end());
    const double floor_median = times.back()[RUNS / 2];
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("%s\n  start-up to the name prompt: %.2f ms (median of %d; fastest %.2f ms), %.2f x the floor\n",
                    programs[p].c_str(), 1e3 * times[p][RUNS / 2], RUNS, 1e3 * times[p][0],
                    times[p][RUNS / 2] / floor_median);
    }
    return true;
}

double thread_cpu_seconds() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}

// The least a tick can cost here: a wait on a pseudo-terminal until the tick, and a
// write of 2 bytes. On a thread of its own, while the program ticks.
class TickFloor {
public:
    explicit TickFloor(int ticks) : thread_([this, ticks] { cpu_per_tick_ = run(ticks); }) {}
    double cpu_per_tick() {
        if (thread_.joinable()) thread_.join();
        return cpu_per_tick_;
    }
    ~TickFloor() { cpu_per_tick(); }

private:
    static double run(int ticks) {
        int master = -1, slave = -1;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return 0.0;
        double before = thread_cpu_seconds();
        for (int tick = 0; tick < ticks; ++tick) {
            pollfd wait{slave, POLLIN, 0};
            poll(&wait, 1, BUILT_TICK_MS);
            [[maybe_unused]] ssize_t sent = write(slave, "ab", 2);  // 100 ticks fit in the terminal's buffer
        }
        double cpu = thread_cpu_seconds() - before;
        close(slave);
        close(master);
        return cpu / ticks;
    }

    double cpu_per_tick_ = 0.0;
    std::thread thread_;
};

bool measure_ticks(const std::string& program, const std::string& folder) {
    const int question_ms = 180 * BUILT_TICK_MS + 5000;
    PtyHandle t = pty_start(program, folder);
    int counter = open_syscall_counter(pty_pid(t));  // slow to open: not while the count runs
    if (!enter_name(t, "Banc de proba") || !pty_wait_row(t, 5, " INTREBAREA NR.  1"))
        return fail("no first question", t);
    if (!pty_wait_text(t, "T = 0/ 180")) return fail("no count 0", t);
    Clock::time_point start = Clock::now();
    Sample at[5];
    const char* counts[5] = {"T = 10/ 180", "T = 110/ 180", "T = 130/ 180", "T = 170/ 180", "T = 180/ 180"};
    std::unique_ptr<TickFloor> floor;
    for (int i = 0; i < 5; ++i) {
        if (!pty_wait_text(t, counts[i], question_ms)) return fail(counts[i], t);
        at[i] = sample(t, counter);
        if (i == 0) floor = std::make_unique<TickFloor>(100);
    }
    double measured = seconds_since(start);
    if (counter >= 0) close(counter);
    pty_type(t, "\x03");
    pty_wait_exit(t);

    const double floor_cpu = floor->cpu_per_tick();
    print_per_tick("while the counter runs:", at[0], at[1], 100, floor_cpu);
    print_per_tick("in the late phase:", at[2], at[3], 40, floor_cpu);
    std::printf("  the floor meanwhile: a wait and a write of 2 bytes per tick on a pseudo-terminal, %.1f us CPU\n",
                1e6 * floor_cpu);
    double expected = 180.0 * BUILT_TICK_MS / 1000.0;
    std::printf("  tick error: 180 ticks took %.3f s, expected %.3f s (%+.3f %%)\n", measured, expected,
                100.0 * (measured - expected) / expected);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {  // the program runs in a test folder: an absolute path
        char* absolute = realpath(argv[i], nullptr);
        programs.push_back(absolute != nullptr ? absolute : argv[i]);
        std::free(absolute);
    }
    if (programs.empty()) programs.push_back(program_path("quiz_isdncid"));
    std::string folder = make_test_folder();
    write_test_bank(folder, "ISDNCID.REQ", 12);
    std::printf("tick of %d ms (QUIZ_TICK_MS of this build)\n", BUILT_TICK_MS);
    bool ok = true;
    // Every start-up before any tick: once the syscall counter has been used, start-ups
    // on some machines run several times slower.
    ok = measure_start_ups(programs, folder);
    for (const std::string& program : programs) {
        std::printf("%s\n", program.c_str());
        ok = measure_ticks(program, folder) && ok;
    }
    return ok ? 0 : 1;
}
