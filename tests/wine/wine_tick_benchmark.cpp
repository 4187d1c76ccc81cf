// The answer timer of the Windows quiz under Wine, beside its floor (tick_floor.exe: a
// console program that only waits and makes one console write a tick), both in the
// same pseudo-terminal harness in the same run. Two figures, each from the tick count
// 10 to the count 110 on the screen:
// - the CPU per tick of the program, its console host and the Wine server, read from
//   /proc before and after, in runs made in turn with the floor's; the prefix's
//   services are shown apart, since they poll on their own whatever runs;
// - the console calls per tick of the program alone, by function, from a run of each
//   under Wine's relay trace limited to the console's functions and the waits (no CPU
//   is taken from it: the trace costs far more than the calls).
// Not a test: the figures depend on the machine. Run it from the Windows build:
//   build-windows/host/tests/wine_tick_benchmark
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/quiz/e2e_quiz.h"
#include "tests/support/pty_harness.h"

namespace {

constexpr int WINE_START_MS = 60000;
constexpr int RUNS = 7;
constexpr int FROM_TICK = 10, TO_TICK = 110;

// Every console function of kernel32 a console program may call, and the waits: the
// relay trace shows only these.
constexpr const char* TRACED_FUNCTIONS[] = {
    "AllocConsole", "AttachConsole", "FillConsoleOutputAttribute", "FillConsoleOutputCharacterA",
    "FillConsoleOutputCharacterW", "FlushConsoleInputBuffer", "FreeConsole", "GetConsoleCP",
    "GetConsoleCursorInfo", "GetConsoleMode", "GetConsoleOutputCP", "GetConsoleScreenBufferInfo",
    "GetConsoleScreenBufferInfoEx", "GetConsoleTitleW", "GetConsoleWindow", "GetLargestConsoleWindowSize",
    "GetNumberOfConsoleInputEvents", "PeekConsoleInputA", "PeekConsoleInputW", "ReadConsoleA",
    "ReadConsoleInputA", "ReadConsoleInputW", "ReadConsoleOutputA", "ReadConsoleOutputAttribute",
    "ReadConsoleOutputCharacterA", "ReadConsoleOutputCharacterW", "ReadConsoleOutputW", "ReadConsoleW",
    "ScrollConsoleScreenBufferA", "ScrollConsoleScreenBufferW", "SetConsoleActiveScreenBuffer",
    "SetConsoleCP", "SetConsoleCtrlHandler", "SetConsoleCursorInfo", "SetConsoleCursorPosition",
    "SetConsoleMode", "SetConsoleOutputCP", "SetConsoleScreenBufferInfoEx", "SetConsoleScreenBufferSize",
    "SetConsoleTextAttribute", "SetConsoleTitleW", "SetConsoleWindowInfo", "WriteConsoleA",
    "WriteConsoleInputW", "WriteConsoleOutputA", "WriteConsoleOutputAttribute", "WriteConsoleOutputCharacterA",
    "WriteConsoleOutputCharacterW", "WriteConsoleOutputW", "WriteConsoleW", "WriteFile", "ReadFile",
    "GetFileType", "PeekNamedPipe", "WaitForSingleObject", "WaitForSingleObjectEx", "WaitForMultipleObjects",
    "WaitForMultipleObjectsEx", "Sleep", "SleepEx"};

// The prefix is the Windows build tree's, beside its bin/.
std::string wine_prefix() { return std::string(WINDOWS_PROGRAM_FOLDER) + "/../wine-prefix"; }

std::string tick_text(int tick) { return "T = " + std::to_string(tick) + "/ 180"; }

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The CPU time of every thread of one process, in nanoseconds.
long long process_cpu_ns(const std::string& pid) {
    long long sum = 0;
    std::string tasks = "/proc/" + pid + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) return 0;
    while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        long long on_cpu = 0;
        if (in >> on_cpu) sum += on_cpu;
    }
    closedir(folder);
    return sum;
}

std::string canonical(const std::string& path) {
    std::error_code failure;
    std::filesystem::path real = std::filesystem::canonical(path, failure);
    return failure ? std::string() : real.string();
}

// The prefix a process's environment names, as a path of its own (the server started
// by the build's prefix step names it otherwise than the programs do).
std::string prefix_of(const std::string& environment) {
    const std::string setting = std::string(1, '\0') + "WINEPREFIX=";
    std::string variables = '\0' + environment;
    std::size_t at = variables.find(setting);
    if (at == std::string::npos) return {};
    at += setting.size();
    return canonical(variables.substr(at, variables.find('\0', at) - at));
}

// The CPU time of the processes of the prefix, in seconds, by the part each plays: the
// tick's are the program's, the console host's and the server's; the rest is the
// prefix's services (their own polling, which goes on with no program running).
struct PrefixCpu {
    double program = 0, console_host = 0, server = 0, rest = 0;
    double tick() const { return program + console_host + server; }
    double all() const { return tick() + rest; }
};

PrefixCpu operator-(const PrefixCpu& a, const PrefixCpu& b) {
    return {a.program - b.program, a.console_host - b.console_host, a.server - b.server, a.rest - b.rest};
}

// Those that ended since the last look are left out, none of which ends while a count
// runs. `program`: the name of the program's .exe.
PrefixCpu prefix_cpu(const std::string& program) {
    const std::string prefix = canonical(wine_prefix());
    PrefixCpu cpu;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return cpu;
    while (dirent* entry = readdir(proc)) {
        std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (prefix_of(file_text("/proc/" + pid + "/environ")) != prefix) continue;
        double seconds = static_cast<double>(process_cpu_ns(pid)) / 1e9;
        std::string command = file_text("/proc/" + pid + "/cmdline");
        if (command.find(program) != std::string::npos) cpu.program += seconds;
        else if (command.find("conhost.exe") != std::string::npos) cpu.console_host += seconds;
        else if (command.find("wineserver") != std::string::npos) cpu.server += seconds;
        else cpu.rest += seconds;
    }
    closedir(proc);
    return cpu;
}

// `program`: a path from the Windows build tree. With `trace`, Wine's standard error
// (where its debug channels write) goes to that file instead of the terminal.
PtyHandle start_exe(const std::string& program, const std::string& folder, const std::vector<std::string>& arguments,
                    const std::string& trace = {}) {
    std::vector<std::string> command{std::string(WINDOWS_PROGRAM_FOLDER) + "/../" + program + ".exe"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (trace.empty()) return pty_start(WINE_PROGRAM, folder, command);
    command.insert(command.begin(), {"-c", "exec \"$0\" \"$@\" 2>\"$TRACE_FILE\"", WINE_PROGRAM});
    setenv("TRACE_FILE", trace.c_str(), 1);
    return pty_start("/bin/sh", folder, command);
}

// A program is measured from the tick count FROM_TICK to TO_TICK; `at` is called at
// each. False when a count did not come.
template <typename Look>
bool measure_ticks(PtyTerminal* t, Look at) {
    const int timeout_ms = 2 * TO_TICK * BUILT_TICK_MS + WINE_START_MS;
    if (!pty_wait_text(t, tick_text(FROM_TICK), timeout_ms)) return false;
    at();
    if (!pty_wait_text(t, tick_text(TO_TICK), timeout_ms)) return false;
    at();
    return true;
}

PtyHandle start_quiz(const std::string& folder, const std::string& trace) {
    PtyHandle t = start_exe("bin/quiz_isdncid", folder, {}, trace);
    if (!pty_wait_row(t, 1, " Numele studentului", WINE_START_MS) || !enter_name(t, "Banc de proba")) return PtyHandle();
    return t;
}

PtyHandle start_floor(const std::string& folder, const std::string& trace) {
    return start_exe("tests/tick_floor", folder, {std::to_string(BUILT_TICK_MS)}, trace);
}

// A program measured: its .exe's name and how it is brought to its first tick (an empty
// handle when it was not).
struct Subject {
    const char* exe;
    PtyHandle (*start)(const std::string& folder, const std::string& trace);
};

constexpr Subject QUIZ{"quiz_isdncid.exe", start_quiz};
constexpr Subject FLOOR{"tick_floor.exe", start_floor};

void stop(PtyHandle& t) {
    pty_type(t, "\x03");
    pty_wait_exit(t, WINE_START_MS);
}

// CPU seconds per tick; a negative total when a count did not come.
PrefixCpu cpu_per_tick(const Subject& subject, const std::string& folder) {
    PtyHandle t = subject.start(folder, {});
    if (!t) return PrefixCpu{-1.0, 0, 0, 0};
    std::vector<PrefixCpu> looks;
    bool counted = measure_ticks(t, [&] { looks.push_back(prefix_cpu(subject.exe)); });
    stop(t);
    if (!counted) return PrefixCpu{-1.0, 0, 0, 0};
    PrefixCpu spent = looks[1] - looks[0];
    const double ticks = TO_TICK - FROM_TICK;
    return {spent.program / ticks, spent.console_host / ticks, spent.server / ticks, spent.rest / ticks};
}

// Runs a Windows tool of Wine (reg) in the prefix, to its end; false when it failed.
bool run_wine(const std::vector<std::string>& arguments) {
    pid_t child = fork();
    if (child == 0) {
        int quiet = open("/dev/null", O_WRONLY);  // its words of success
        if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(WINE_PROGRAM)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(WINE_PROGRAM, argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr const char* DEBUG_KEY = "HKCU\\Software\\Wine\\Debug";

// Only the functions of the list are traced, in every program of the prefix from now
// on, while WINEDEBUG asks for the relay trace at all.
bool limit_relay_trace() {
    std::string list;
    for (const char* function : TRACED_FUNCTIONS) list.append(list.empty() ? "" : ";").append(function);
    return run_wine({"reg", "add", DEBUG_KEY, "/v", "RelayInclude", "/t", "REG_SZ", "/d", list, "/f"});
}

void end_relay_limit() { run_wine({"reg", "delete", DEBUG_KEY, "/v", "RelayInclude", "/f"}); }

// A trace line: "pid:tid:Call KERNEL32.Function(arguments) ret=address".
bool is_traced_line(const std::string& line) { return line.size() > 10 && line[4] == ':' && line[9] == ':'; }

using CallCount = std::map<std::string, double>;

// The calls of the first process of the trace (the program Wine was asked to start: the
// console host and the rest come after it), in the trace's bytes [from, to), per tick.
CallCount count_calls(const std::string& trace, std::streamoff from, std::streamoff to) {
    std::ifstream in(trace, std::ios::binary);
    std::string line, program;
    while (program.empty() && std::getline(in, line))
        if (is_traced_line(line)) program = line.substr(0, 4);
    CallCount calls;
    in.clear();
    in.seekg(from);
    const std::string call = ":Call ";
    while (in.tellg() < to && std::getline(in, line)) {
        if (!is_traced_line(line) || line.compare(0, 4, program) != 0 || line.compare(9, call.size(), call) != 0)
            continue;
        std::size_t name = line.find('.', 9 + call.size()), end = line.find('(');
        if (name == std::string::npos || end == std::string::npos || end < name) continue;
        calls[line.substr(name + 1, end - name - 1)] += 1.0 / (TO_TICK - FROM_TICK);
    }
    return calls;
}

std::streamoff file_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<std::streamoff>(in.tellg()) : 0;
}

// The console calls per tick under the relay trace; empty when a count did not come.
CallCount calls_per_tick(const Subject& subject, const std::string& folder) {
    std::string trace = folder + "/relay.trace";
    setenv("WINEDEBUG", "+pid,+relay", 1);  // each line led by its process
    PtyHandle t = subject.start(folder, trace);
    setenv("WINEDEBUG", "-all", 1);
    if (!t) return {};
    std::vector<std::streamoff> looks;
    bool counted = measure_ticks(t, [&] { looks.push_back(file_size(trace)); });
    stop(t);
    CallCount calls = counted ? count_calls(trace, looks[0], looks[1]) : CallCount{};
    std::remove(trace.c_str());
    return calls;
}

bool less_tick(const PrefixCpu& a, const PrefixCpu& b) { return a.tick() < b.tick(); }

// The run of the median tick.
PrefixCpu median(std::vector<PrefixCpu> runs) {
    std::sort(runs.begin(), runs.end(), less_tick);
    return runs[runs.size() / 2];
}

void print_cpu(const char* name, const std::vector<PrefixCpu>& runs) {
    auto [low, high] = std::minmax_element(runs.begin(), runs.end(), less_tick);
    PrefixCpu m = median(runs);
    std::printf("  %-24s %7.1f us  (runs %.1f to %.1f; program %.1f, console host %.1f, server %.1f; services %.1f)\n",
                name, 1e6 * m.tick(), 1e6 * low->tick(), 1e6 * high->tick(), 1e6 * m.program, 1e6 * m.console_host,
                1e6 * m.server, 1e6 * m.rest);
}

// The file functions reach the console when their handle is one (plain mode's).
bool is_console_call(const std::string& function) {
    return function.find("Console") != std::string::npos || function == "WriteFile" || function == "ReadFile" ||
           function == "GetFileType" || function == "PeekNamedPipe";
}

double total(const CallCount& calls, bool console) {
    double sum = 0;
    for (const auto& [function, per_tick] : calls)
        if (is_console_call(function) == console) sum += per_tick;
    return sum;
}

void print_calls(const CallCount& quiz, const CallCount& floor) {
    std::set<std::string> functions;
    for (const auto& [function, n] : quiz) functions.insert(function);
    for (const auto& [function, n] : floor) functions.insert(function);
    std::printf("console calls per tick of the program alone, ticks %d to %d (a run under Wine's relay trace)\n",
                FROM_TICK, TO_TICK);
    std::printf("  %-32s %8s %8s\n", "", "quiz", "floor");
    for (bool console : {true, false}) {
        for (const std::string& function : functions) {
            if (is_console_call(function) != console) continue;
            auto in = [&](const CallCount& c) { return c.count(function) ? c.at(function) : 0.0; };
            std::printf("  %-32s %8.2f %8.2f\n", function.c_str(), in(quiz), in(floor));
        }
        std::printf("  %-32s %8.2f %8.2f\n", console ? "console calls" : "waits", total(quiz, console),
                    total(floor, console));
    }
}

}  // namespace

int main() {
    // As the Windows build's tests run: its own prefix, no debug chatter.
    setenv("WINEPREFIX", wine_prefix().c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "winemenubuilder.exe,mscoree,mshtml=d", 1);
    std::string folder = make_test_folder();
    write_test_bank(folder, "ISDNCID.REQ", 12);
    std::vector<PrefixCpu> quiz, floor;
    for (int run = 0; run < RUNS; ++run) {  // in turn, so that a busy moment falls on both
        quiz.push_back(cpu_per_tick(QUIZ, folder));
        floor.push_back(cpu_per_tick(FLOOR, folder));
        if (quiz.back().tick() < 0 || floor.back().tick() < 0) {
            std::fprintf(stderr, "benchmark: a tick count did not come\n");
            return 1;
        }
    }
    std::printf("tick of %d ms under Wine, CPU per tick of the program, the console host and the server, ticks %d to %d\n"
                "(the run of the median of %d, made in turn with the floor's)\n",
                BUILT_TICK_MS, FROM_TICK, TO_TICK, RUNS);
    print_cpu("quiz_isdncid.exe:", quiz);
    print_cpu("floor (tick_floor.exe):", floor);
    PrefixCpu q = median(quiz), f = median(floor);
    std::vector<double> pairs;  // each run beside the floor's run after it
    for (int run = 0; run < RUNS; ++run) pairs.push_back(quiz[run].tick() / floor[run].tick());
    auto [low, high] = std::minmax_element(pairs.begin(), pairs.end());
    std::printf("  %-24s %7.2f  (%.2f with the services; run by run %.2f to %.2f)\n", "quiz / floor:",
                q.tick() / f.tick(), q.all() / f.all(), *low, *high);
    std::fflush(stdout);

    if (!limit_relay_trace()) {
        std::fprintf(stderr, "benchmark: the relay trace could not be limited to the console's functions\n");
        return 1;
    }
    CallCount quiz_calls = calls_per_tick(QUIZ, folder);
    CallCount floor_calls = calls_per_tick(FLOOR, folder);
    end_relay_limit();
    if (quiz_calls.empty() || floor_calls.empty()) {
        std::fprintf(stderr, "benchmark: a tick count did not come under the relay trace\n");
        return 1;
    }
    print_calls(quiz_calls, floor_calls);
    return 0;
}
