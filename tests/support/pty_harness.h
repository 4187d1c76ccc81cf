#pragma once
// End-to-end harness: a real program in a pseudo-terminal, everything it writes fed into
// a real terminal emulator (libvterm), so that a test types bytes and reads the screen
// as a person would see it.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

struct PtyTerminal;  // one running program and the emulator that reads it

// Owns one started program: ends it and frees everything when it goes out of scope, so
// that an ASSERT that returns early leaves no child running. It stands in for the
// PtyTerminal* that every call below takes; a handle just returned cannot be turned
// into a bare pointer, so the program is never ended before the test is done with it.
class PtyHandle {
public:
    PtyHandle() = default;
    explicit PtyHandle(PtyTerminal* terminal) : terminal_(terminal) {}
    PtyHandle(PtyHandle&& other) noexcept : terminal_(std::exchange(other.terminal_, nullptr)) {}
    PtyHandle& operator=(PtyHandle&& other) noexcept {
        if (this != &other) {
            reset();
            terminal_ = std::exchange(other.terminal_, nullptr);
        }
        return *this;
    }
    ~PtyHandle() { reset(); }
    operator PtyTerminal*() const& { return terminal_; }
    operator PtyTerminal*() && = delete;
    void reset();  // ends the program now

private:
    PtyTerminal* terminal_ = nullptr;
};

// A fresh empty folder under the system's temporary folder, for one test; removed with
// everything in it when the test program ends.
std::string make_test_folder();
// The path of a program built into bin/ of the build tree.
std::string program_path(std::string_view name);

// Starts `program` (with `arguments`) in `folder` as its current directory, in a
// pseudo-terminal of `columns` × `rows`. `before` is written into the emulator first,
// as if the terminal had shown it before the program started. The emulator answers the
// program's cursor query. Type only after the program has shown something: until its
// console starts, the pseudo-terminal echoes and holds typed lines as any terminal does.
PtyHandle pty_start(const std::string& program, const std::string& folder,
                    const std::vector<std::string>& arguments = {},
                    int columns = 80, int rows = 25, std::string_view before = {});

// The same with standard input a pipe that carries `input` and then ends (output still
// goes to the pseudo-terminal, 80 × 25).
PtyHandle pty_start_piped(const std::string& program, const std::string& folder, std::string_view input,
                          const std::vector<std::string>& arguments = {});

// The same (80 × 25) run as the user `uid` with `gid` as its one group; the test must
// run as root.
PtyHandle pty_start_as(const std::string& program, const std::string& folder, uid_t uid, gid_t gid);

// The program's process, to read its entries under /proc.
pid_t pty_pid(PtyTerminal* t);

void pty_type(PtyTerminal* t, std::string_view bytes);
// Waits until the text stands anywhere on the screen (rows joined by line ends are
// not searched across); false after the timeout. Never a blind sleep.
bool pty_wait_text(PtyTerminal* t, std::string_view text, int timeout_ms = 5000);
// Waits until row `row` (1-based) reads exactly `text` (trailing blanks ignored).
bool pty_wait_row(PtyTerminal* t, int row, std::string_view text, int timeout_ms = 5000);
// Reads whatever the program has written so far, waiting up to `quiet_ms` for more.
void pty_settle(PtyTerminal* t, int quiet_ms = 50);

std::string pty_row(PtyTerminal* t, int row);        // UTF-8, trailing blanks removed
std::string pty_screen(PtyTerminal* t);              // all rows, for failure messages
// Every row padded to the window's width and joined: a text the program wrapped at the
// window's edge reads as it was written.
std::string pty_rows_joined(PtyTerminal* t);
char32_t pty_cell(PtyTerminal* t, int column, int row);  // 1-based; blank for an empty cell
std::pair<int, int> pty_cursor(PtyTerminal* t);      // (column, row), 1-based
uint64_t pty_bytes_received(PtyTerminal* t);         // bytes the program has written so far
uint64_t pty_bytes_answered(PtyTerminal* t);         // bytes the emulator answered it (cursor reports)

// Waits for the program to end: its exit code, or 128 + the signal that ended it;
// -1 after the timeout.
int pty_wait_exit(PtyTerminal* t, int timeout_ms = 5000);
void pty_signal(PtyTerminal* t, int signal_number);
// The window closes under the running program, as an emulator's does: our end of the
// pseudo-terminal is closed, unread output and all, which hangs up the program's side.
// Then as pty_wait_exit.
int pty_hang_up(PtyTerminal* t, int timeout_ms = 5000);
// The window takes another size, as when a person resizes it: the emulator first, then
// the pseudo-terminal, whose kernel side signals the program (SIGWINCH).
void pty_resize(PtyTerminal* t, int columns, int rows);
// The terminal settings (termios) of the pseudo-terminal as the test side sees them.
std::string pty_settings(PtyTerminal* t);
// The settings the pseudo-terminal had before the program started.
std::string pty_start_settings(PtyTerminal* t);
// The emulator's answers (the cursor report) are held back until released, as over a
// slow link.
void pty_hold_replies(PtyTerminal* t);
void pty_release_replies(PtyTerminal* t);
// Bytes that reach the emulator from elsewhere (a shell while the program is stopped).
void pty_show(PtyTerminal* t, std::string_view bytes);
// Waits until the program has stopped (SIGSTOP, SIGTSTP); false after the timeout.
bool pty_wait_stopped(PtyTerminal* t, int timeout_ms = 5000);
// The test keeps the program's side of the terminal open, as a shell does, so that
// input nobody read outlives the program.
void pty_hold_terminal(PtyTerminal* t);
// What a shell would read next after the program (pty_hold_terminal first): the input
// bytes nobody has read, up to a line end typed now.
std::string pty_left_for_shell(PtyTerminal* t);
// Ends the program if it still runs and frees everything.
void pty_close(PtyHandle& t);

