#include "tests/support/pty_harness.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>


struct PtyTerminal {
    pid_t pid;                // the program
    int master;               // our end of the pseudo-terminal; -1 once closed
    int pid_fd;               // readable when the program has ended; -1 when unavailable
    bool output_ended;        // the program's side is closed
    bool exited;
    int exit_code;            // as pty_wait_exit reports it
    uint64_t received;        // bytes the program wrote
    std::string slave_name;   // to read the settings even after the program ended
    std::string start_settings;
    VTerm* vt;
    VTermScreen* vt_screen;
    std::string replies;      // what the emulator answers (the cursor report), not yet sent
    bool replies_held;
    uint64_t answered;        // bytes of those answers since the program started, held or sent
    int held_slave;           // the program's side, held open by the test; -1 when not
};

namespace {

int64_t now_ms() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int left_ms(int64_t deadline) { return static_cast<int>(std::max<int64_t>(0, deadline - now_ms())); }

void on_vterm_output(const char* bytes, size_t length, void* user) {
    auto* t = static_cast<PtyTerminal*>(user);
    t->replies.append(bytes, length);
    t->answered += length;
}

void send_replies(PtyTerminal* t) {
    while (!t->replies.empty() && t->master >= 0 && !t->replies_held) {
        ssize_t n = write(t->master, t->replies.data(), t->replies.size());
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            t->replies.clear();  // the program is gone: nobody to answer
            return;
        }
        t->replies.erase(0, static_cast<std::size_t>(n));
    }
}

void feed_emulator(PtyTerminal* t, std::string_view bytes) {
    vterm_input_write(t->vt, bytes.data(), bytes.size());
    send_replies(t);
}

// Waits up to `timeout_ms` for output and feeds what came; false when nothing came.
bool read_output(PtyTerminal* t, int timeout_ms) {
    if (t->output_ended) return false;
    struct pollfd in {t->master, POLLIN, 0};
    int ready = poll(&in, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) return false;
    if (ready <= 0) return false;
    char bytes[4096];
    ssize_t n = read(t->master, bytes, sizeof bytes);
    if (n <= 0) {
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
        t->output_ended = true;  // EIO: every copy of the program's side is closed
        return false;
    }
    t->received += static_cast<uint64_t>(n);
    feed_emulator(t, std::string_view(bytes, static_cast<std::size_t>(n)));
    return true;
}

std::string settings_text(const struct termios& s) {
    std::ostringstream text;
    text << std::hex << "iflag=" << s.c_iflag << " oflag=" << s.c_oflag << " cflag=" << s.c_cflag
         << " lflag=" << s.c_lflag << " cc=";
    for (cc_t c : s.c_cc) text << static_cast<unsigned>(c) << ',';
    text << " ispeed=" << cfgetispeed(&s) << " ospeed=" << cfgetospeed(&s);
    return text.str();
}

std::string settings_of(int fd) {
    struct termios settings {};
    if (tcgetattr(fd, &settings) != 0) return "unreadable";
    return settings_text(settings);
}

void record_status(PtyTerminal* t, int status) {
    t->exited = true;
    t->exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool reap(PtyTerminal* t, int options) {
    if (t->exited) return true;
    int status = 0;
    pid_t done = waitpid(t->pid, &status, options);
    if (done == t->pid) record_status(t, status);
    return t->exited;
}

// The harness links nothing of the console: a test program that linked the console
// archive without a device could not be built.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    int tail = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static constexpr unsigned char LEAD[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(LEAD[tail] | (c >> (6 * tail)));
    for (int i = tail - 1; i >= 0; --i) out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
}

void utf8_of_cell(std::string& out, const VTermScreenCell& cell) {
    if (cell.chars[0] == 0) {
        out += ' ';
        return;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
        append_utf8(out, static_cast<char32_t>(cell.chars[i]));
}

bool screen_holds(PtyTerminal* t, std::string_view text) {
    int rows = 0, columns = 0;
    vterm_get_size(t->vt, &rows, &columns);
    for (int row = 1; row <= rows; ++row)
        if (pty_row(t, row).find(text) != std::string::npos) return true;
    return false;
}

struct RunAs {
    uid_t uid;
    gid_t gid;
};

// Runs `program` with the slave as its terminal; `input_fd` >= 0 replaces its standard
// input; `user`, when given, is who runs it.
PtyTerminal* launch(const std::string& program, const std::string& folder, const std::vector<std::string>& arguments,
                    int columns, int rows, std::string_view before, int input_fd, const RunAs* user = nullptr) {
    auto* t = new PtyTerminal{};
    t->master = -1;
    t->pid_fd = -1;
    t->held_slave = -1;
    t->vt = vterm_new(rows, columns);
    vterm_set_utf8(t->vt, 1);
    vterm_output_set_callback(t->vt, on_vterm_output, t);
    t->vt_screen = vterm_obtain_screen(t->vt);
    vterm_screen_reset(t->vt_screen, 1);
    vterm_input_write(t->vt, before.data(), before.size());
    t->replies.clear();
    t->answered = 0;

    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    int slave = -1;
    char name[256] = {};
    if (openpty(&t->master, &slave, name, nullptr, &size) != 0) {
        std::perror("openpty");
        std::abort();
    }
    t->slave_name = name;
    t->start_settings = settings_of(slave);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    t->pid = fork();
    if (t->pid == 0) {
        close(t->master);
        if (login_tty(slave) != 0) _exit(126);
        if (input_fd >= 0) {
            dup2(input_fd, STDIN_FILENO);
            close(input_fd);
        }
        if (user != nullptr && (setgroups(0, nullptr) != 0 || setresgid(user->gid, user->gid, user->gid) != 0 ||
                                setresuid(user->uid, user->uid, user->uid) != 0))
            _exit(126);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(slave);
    t->pid_fd = static_cast<int>(syscall(SYS_pidfd_open, t->pid, 0));
    return t;
}

}  // namespace

namespace {

std::vector<ScratchFolder> test_folders;  // made by this process, removed when it ends

void remove_test_folders() {
    for (ScratchFolder& folder : test_folders) leave_scratch_folder(folder);
}

}  // namespace

std::string make_test_folder() {
    ScratchFolder folder;
    if (!make_scratch_folder(folder, "quiz_e2e")) {
        std::perror("mkdtemp");
        std::abort();
    }
    if (test_folders.empty()) std::atexit(remove_test_folders);
    test_folders.push_back(folder);
    return folder.path;
}

std::string program_path(std::string_view name) { return std::string(PTY_PROGRAM_FOLDER) + "/" + std::string(name); }

PtyHandle pty_start(const std::string& program, const std::string& folder, const std::vector<std::string>& arguments,
                    int columns, int rows, std::string_view before) {
    return PtyHandle(launch(program, folder, arguments, columns, rows, before, -1));
}

PtyHandle pty_start_piped(const std::string& program, const std::string& folder, std::string_view input,
                          const std::vector<std::string>& arguments) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {  // the program must not hold the writing end
        std::perror("pipe");
        std::abort();
    }
    PtyTerminal* t = launch(program, folder, arguments, 80, 25, {}, pipe_fds[0]);
    close(pipe_fds[0]);
    std::size_t sent = 0;
    signal(SIGPIPE, SIG_IGN);  // a program that ends early closes the pipe
    while (sent < input.size()) {
        ssize_t n = write(pipe_fds[1], input.data() + sent, input.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    close(pipe_fds[1]);
    return PtyHandle(t);
}

PtyHandle pty_start_as(const std::string& program, const std::string& folder, uid_t uid, gid_t gid) {
    RunAs user{uid, gid};
    return PtyHandle(launch(program, folder, {}, 80, 25, {}, -1, &user));
}

pid_t pty_pid(PtyTerminal* t) { return t->pid; }

void pty_type(PtyTerminal* t, std::string_view bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size() && t->master >= 0) {
        ssize_t n = write(t->master, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) sent += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else if (!read_output(t, 10)) break;  // the program must read before we write more
    }
}

bool pty_wait_text(PtyTerminal* t, std::string_view text, int timeout_ms) {
    int64_t deadline = now_ms() + timeout_ms;
    for (;;) {
        while (read_output(t, 0)) {}
        if (screen_holds(t, text)) return true;
        if (now_ms() >= deadline || t->output_ended) return false;
        read_output(t, left_ms(deadline));
    }
}

bool pty_wait_row(PtyTerminal* t, int row, std::string_view text, int timeout_ms) {
    int64_t deadline = now_ms() + timeout_ms;
    for (;;) {
        while (read_output(t, 0)) {}
        if (pty_row(t, row) == text) return true;
        if (now_ms() >= deadline || t->output_ended) return false;
        read_output(t, left_ms(deadline));
    }
}

void pty_settle(PtyTerminal* t, int quiet_ms) {
    while (read_output(t, quiet_ms)) {}
}

std::string pty_row(PtyTerminal* t, int row) {
    int rows = 0, columns = 0;
    vterm_get_size(t->vt, &rows, &columns);
    std::string text;
    if (row < 1 || row > rows) return text;
    for (int column = 0; column < columns; ++column) {
        VTermScreenCell cell {};
        vterm_screen_get_cell(t->vt_screen, VTermPos{row - 1, column}, &cell);
        if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;  // right half of a wide glyph
        utf8_of_cell(text, cell);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string pty_rows_joined(PtyTerminal* t) {
    int rows = 0, columns = 0;
    vterm_get_size(t->vt, &rows, &columns);
    std::string joined;
    for (int row = 1; row <= rows; ++row) {
        std::string text = pty_row(t, row);  // UTF-8: its characters counted, not its bytes
        int characters = 0;
        for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        joined += text + std::string(static_cast<std::size_t>(std::max(columns - characters, 0)), ' ');
    }
    return joined;
}

std::string pty_screen(PtyTerminal* t) {
    int rows = 0, columns = 0;
    vterm_get_size(t->vt, &rows, &columns);
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        char number[16];
        std::snprintf(number, sizeof number, "%2d|", row);
        text += number + pty_row(t, row) + "\n";
    }
    auto [column, cursor_row] = pty_cursor(t);
    text += "cursor " + std::to_string(column) + "," + std::to_string(cursor_row) + "\n";
    return text;
}

char32_t pty_cell(PtyTerminal* t, int column, int row) {
    VTermScreenCell cell {};
    vterm_screen_get_cell(t->vt_screen, VTermPos{row - 1, column - 1}, &cell);
    return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

std::pair<int, int> pty_cursor(PtyTerminal* t) {
    VTermPos position {};
    vterm_state_get_cursorpos(vterm_obtain_state(t->vt), &position);
    return {position.col + 1, position.row + 1};
}

uint64_t pty_bytes_received(PtyTerminal* t) {
    while (read_output(t, 0)) {}
    return t->received;
}

uint64_t pty_bytes_answered(PtyTerminal* t) {
    while (read_output(t, 0)) {}
    return t->answered;
}

int pty_wait_exit(PtyTerminal* t, int timeout_ms) {
    int64_t deadline = now_ms() + timeout_ms;
    // Keep reading: a program blocked on a full terminal never ends.
    while (!reap(t, WNOHANG)) {
        if (now_ms() >= deadline) return -1;
        struct pollfd waits[2] = {};
        int count = 0;
        if (!t->output_ended) waits[count++] = {t->master, POLLIN, 0};
        if (t->pid_fd >= 0) waits[count++] = {t->pid_fd, POLLIN, 0};
        // Without a pid descriptor the exit is noticed at the next look, a few ms later.
        int timeout = t->pid_fd >= 0 ? left_ms(deadline) : std::min(left_ms(deadline), 10);
        poll(waits, static_cast<nfds_t>(count), timeout);
        while (read_output(t, 0)) {}
    }
    while (read_output(t, 0)) {}
    return t->exit_code;
}

int pty_hang_up(PtyTerminal* t, int timeout_ms) {
    if (t->master >= 0) close(t->master);
    t->master = -1;
    t->output_ended = true;
    return pty_wait_exit(t, timeout_ms);
}

void pty_signal(PtyTerminal* t, int signal_number) {
    if (!t->exited) kill(t->pid, signal_number);
}

void pty_resize(PtyTerminal* t, int columns, int rows) {
    while (read_output(t, 0)) {}  // what was written for the old size lands there
    vterm_set_size(t->vt, rows, columns);
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(t->master, TIOCSWINSZ, &size);
}

std::string pty_settings(PtyTerminal* t) {
    int fd = open(t->slave_name.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return "unreadable";
    std::string text = settings_of(fd);
    close(fd);
    return text;
}

std::string pty_start_settings(PtyTerminal* t) { return t->start_settings; }

void pty_hold_replies(PtyTerminal* t) { t->replies_held = true; }

void pty_release_replies(PtyTerminal* t) {
    t->replies_held = false;
    send_replies(t);
}

void pty_show(PtyTerminal* t, std::string_view bytes) { feed_emulator(t, bytes); }

bool pty_wait_stopped(PtyTerminal* t, int timeout_ms) {
    int64_t deadline = now_ms() + timeout_ms;
    for (;;) {
        int status = 0;
        pid_t done = waitpid(t->pid, &status, WNOHANG | WUNTRACED);
        if (done == t->pid && WIFSTOPPED(status)) return true;
        if (done == t->pid) {
            record_status(t, status);
            return false;
        }
        if (now_ms() >= deadline) return false;
        // A stop is not reported on the pid descriptor: look again after a short read.
        read_output(t, std::min(left_ms(deadline), 10));
    }
}

void pty_hold_terminal(PtyTerminal* t) {
    if (t->held_slave < 0) t->held_slave = open(t->slave_name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
}

std::string pty_left_for_shell(PtyTerminal* t) {
    std::string line;
    if (t->held_slave < 0) return "not held";
    pty_type(t, "\n");
    int64_t deadline = now_ms() + 5000;
    while (line.find('\n') == std::string::npos && now_ms() < deadline) {
        struct pollfd in {t->held_slave, POLLIN, 0};
        if (poll(&in, 1, left_ms(deadline)) <= 0) continue;
        char bytes[256];
        ssize_t n = read(t->held_slave, bytes, sizeof bytes);
        if (n > 0) line.append(bytes, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN)) break;
    }
    return line.substr(0, line.find('\n'));
}

void pty_close(PtyHandle& t) { t.reset(); }

void PtyHandle::reset() {
    PtyTerminal* t = std::exchange(terminal_, nullptr);
    if (t == nullptr) return;
    if (!reap(t, WNOHANG)) {
        kill(t->pid, SIGKILL);
        reap(t, 0);
    }
    if (t->master >= 0) close(t->master);
    if (t->pid_fd >= 0) close(t->pid_fd);
    if (t->held_slave >= 0) close(t->held_slave);
    vterm_free(t->vt);
    delete t;
}

