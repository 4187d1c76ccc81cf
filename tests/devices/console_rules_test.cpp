// The console's rules over the real device of this platform: the terminal on a
// pseudo-terminal, or the Windows console's device on pipes. Each rule is the console's,
// so each must hold whatever device is below it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/screen_window.h"
#include "tests/support/scripted_device.h"

#include <csignal>

#ifdef _WIN32
#include <windows.h>

#include "devices/windows_console_device.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "devices/terminal_device.h"
#endif

namespace {

#ifdef _WIN32

struct TestDevice : WindowsConsoleDevice {
    void exit(int exit_code) override { throw ScriptedExit{exit_code}; }
};

// The device on pipes, as a program whose input and output are redirected.
struct DeviceUnderTest {
    HANDLE input_read = nullptr, input_write = nullptr, output_read = nullptr, output_write = nullptr;
    HANDLE saved_input = GetStdHandle(STD_INPUT_HANDLE), saved_output = GetStdHandle(STD_OUTPUT_HANDLE);
    std::unique_ptr<TestDevice> device;

    explicit DeviceUnderTest(bool = true) {
        CreatePipe(&input_read, &input_write, nullptr, 0);
        CreatePipe(&output_read, &output_write, nullptr, 1 << 20);
        SetStdHandle(STD_INPUT_HANDLE, input_read);
        SetStdHandle(STD_OUTPUT_HANDLE, output_write);
        device = std::make_unique<TestDevice>();
    }
    ~DeviceUnderTest() {
        SetStdHandle(STD_INPUT_HANDLE, saved_input);
        SetStdHandle(STD_OUTPUT_HANDLE, saved_output);
        for (HANDLE h : {input_read, input_write, output_read, output_write})
            if (h != nullptr) CloseHandle(h);
    }
    void type(const std::string& bytes) {
        DWORD written = 0;
        WriteFile(input_write, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    void end_input() {
        CloseHandle(input_write);
        input_write = nullptr;
    }
    std::string output() {
        std::string bytes;
        DWORD available = 0;
        while (PeekNamedPipe(output_read, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            std::string chunk(available, '\0');
            DWORD got = 0;
            if (!ReadFile(output_read, chunk.data(), available, &got, nullptr)) break;
            bytes.append(chunk, 0, got);
        }
        return bytes;
    }
    bool has_window() const { return false; }
    void set_window(int, int) {}
};

#else

struct TestDevice : TerminalDevice {
    using TerminalDevice::TerminalDevice;
    void exit(int exit_code) override { throw ScriptedExit{exit_code}; }
};

// The terminal device on a pseudo-terminal of 80 × 25 whose other end is the test's;
// or on pipes, as a program whose input and output are redirected: there the input's end
// comes after every byte written before it.
struct DeviceUnderTest {
    int master = -1, slave = -1;        // the pseudo-terminal
    int input = -1, output_read = -1;   // the pipes' ends that stay with the test
    std::unique_ptr<TestDevice> device;

    explicit DeviceUnderTest(bool on_pipes = false) {
        if (on_pipes) {
            int in[2], out[2];
            if (pipe(in) != 0 || pipe(out) != 0) return;
            input = in[1];
            output_read = out[0];
            fcntl(output_read, F_SETFL, O_NONBLOCK);
            device = std::make_unique<TestDevice>(in[0], out[1]);
            device_fds[0] = in[0];
            device_fds[1] = out[1];
            master = input;
            return;
        }
        struct winsize size {};
        size.ws_col = 80;
        size.ws_row = 25;
        openpty(&master, &slave, nullptr, nullptr, &size);
        fcntl(master, F_SETFL, O_NONBLOCK);
        type("\x1b[1;1R");  // the answer to the cursor query of the start
        device = std::make_unique<TestDevice>(slave, slave);
        output_read = master;
    }
    ~DeviceUnderTest() {
        if (master >= 0) close(master);
        if (output_read >= 0 && output_read != master && output_read != input) close(output_read);
        for (int fd : {slave, device_fds[0], device_fds[1]})
            if (fd >= 0) close(fd);
    }
    int device_fds[2] = {-1, -1};
    void type(const std::string& bytes) {
        [[maybe_unused]] ssize_t n = write(master, bytes.data(), bytes.size());
    }
    void end_input() {
        output_seen += output();
        if (output_read == master) output_read = -1;
        close(master);
        master = -1;
    }
    std::string output() {
        std::string bytes = output_seen;
        output_seen.clear();
        char chunk[4096];
        ssize_t n;
        while (output_read >= 0 && (n = read(output_read, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, static_cast<std::size_t>(n));
        return bytes;
    }
    bool has_window() const { return true; }
    void set_window(int columns, int rows) {
        struct winsize size {};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(master, TIOCSWINSZ, &size);
    }
    std::string output_seen;
};

#endif

int run(Console& console, const std::function<void(Console&)>& routine) {
    return script_run([&] { routine(console); });
}

TEST(ConsoleRules, TheEndOfInputAtAWaitWithADeadlineEndsTheProgramAfterTheKeysTypedBefore) {
    DeviceUnderTest d(true);
    Console console(*d.device);
    console.start();
    d.type("ab");
    d.end_input();
    std::string taken;
    int code = run(console, [&](Console& c) {
        for (;;) {
            c.wait_for_key(c.clock_ms() + 60000);  // a question's minute: never waited out
            while (c.key_ready()) taken += static_cast<char>(c.get_key());
        }
    });
    EXPECT_EQ(code, 255);
    EXPECT_EQ(taken, "ab");
}

TEST(ConsoleRules, WritesGoOutAtTheWaitThatFollowsThem) {
    DeviceUnderTest d;
    Console console(*d.device);
    console.start();
    d.output();
    console.write("Nume");
    console.write(": ");
    run(console, [](Console& c) { c.wait_for_key(c.clock_ms() + 20); });
    EXPECT_NE(d.output().find("Nume: "), std::string::npos);
}

TEST(ConsoleRules, TheBreakKeyStopsAProgramThatOnlyWritesAtAWrite) {
    DeviceUnderTest d;
    Console console(*d.device);
    console.start();
    d.type("\x03");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int code = run(console, [&](Console& c) {
        while (std::chrono::steady_clock::now() < until) c.write(".");
    });
    EXPECT_EQ(code, 255) << "the break key was not seen while the program wrote";
    // Read off the screen, not the bytes: at a row's last column the two characters go out
    // as two rows' changes, with a cursor move between them.
    std::string shown;
    for (int row = 1; row <= 25; ++row) shown += screen_line(console.screen, row, 80);
    EXPECT_NE(shown.find("^C"), std::string::npos);
    EXPECT_NE(d.output().find('^'), std::string::npos) << "shown, but not sent to the device";
}

TEST(ConsoleRules, AFailedCheckWritesTheRuntimeErrorLineAndEndsWithTheNumber) {
    DeviceUnderTest d;
    Console console(*d.device);
    console.start();
    console.errors.set(5);
    EXPECT_EQ(run(console, [](Console& c) { c.io_check(); }), 5);
    EXPECT_NE(d.output().find("Runtime error 005 at "), std::string::npos);
}

TEST(ConsoleRules, AWindowTooSmallShowsTheNoticeAndTheScreenOnceItFits) {
    DeviceUnderTest d;
    if (!d.has_window()) GTEST_SKIP() << "pipes have no window";
    d.set_window(60, 25);
    Console console(*d.device);
    console.start();
    std::string notice = d.output();
    EXPECT_NE(notice.find("are 60 "), std::string::npos) << "the notice names the size now\n" << notice;
    console.write("Intrebarea");
    run(console, [](Console& c) { c.wait_for_key(c.clock_ms() + 20); });
    EXPECT_EQ(d.output().find("Intrebarea"), std::string::npos) << "the screen stays hidden behind the notice";
    d.set_window(80, 25);
#ifndef _WIN32
    raise(SIGWINCH);
#endif
    d.type("y");
    run(console, [](Console& c) { c.get_key(); });
    EXPECT_NE(d.output().find("Intrebarea"), std::string::npos) << "drawn whole once the window fits";
}

}  // namespace
