// A call that a signal interrupts is made again: the signal comes while the call waits
// (a read of an empty pipe, a write into a full one, the open of a FIFO), and the call
// still ends with what it waited for, never with EINTR.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "console/system_calls.h"
#include "tests/console/file_fixture.h"

namespace {

std::atomic<bool> signal_taken;
std::atomic<bool> call_ended;  // so that a release never waits on a call that gave up

void take_signal(int) { signal_taken = true; }

// True while the thread sleeps in the kernel: in a call that waits.
bool thread_waits(pid_t thread) {
    std::ifstream stat_file("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat_file, line);
    std::size_t end_of_name = line.rfind(')');
    return end_of_name != std::string::npos && end_of_name + 2 < line.size() && line[end_of_name + 2] == 'S';
}

// Runs `call` on this thread while a helper waits until it sleeps in its call, sends it
// a signal whose handler does not restart calls, and once the signal is taken runs
// `release`, which lets the call finish.
void interrupt_while_waiting(const std::function<void()>& call, const std::function<void()>& release) {
    struct sigaction interrupting{}, before{};
    interrupting.sa_handler = take_signal;  // no SA_RESTART: the call returns EINTR
    sigaction(SIGUSR2, &interrupting, &before);
    signal_taken = false;
    call_ended = false;
    pthread_t caller = pthread_self();
    pid_t caller_id = static_cast<pid_t>(syscall(SYS_gettid));
    std::thread helper([&] {
        while (!thread_waits(caller_id)) std::this_thread::yield();
        pthread_kill(caller, SIGUSR2);
        while (!signal_taken) std::this_thread::yield();
        release();
    });
    call();
    call_ended = true;
    helper.join();
    sigaction(SIGUSR2, &before, nullptr);
    EXPECT_TRUE(signal_taken);
}

TEST(SystemCalls, ReadOfAnEmptyPipeGoesOnAfterASignal) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    char got = 0;
    ssize_t result = 0;
    interrupt_while_waiting([&] { result = read_some(ends[0], &got, 1); },
                            [&] { ASSERT_EQ(write(ends[1], "k", 1), 1); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(got, 'k');
    close(ends[0]);
    close(ends[1]);
}

TEST(SystemCalls, WriteIntoAFullPipeGoesOnAfterASignal) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    char filler[4096] = {};
    while (write(ends[1], filler, sizeof filler) > 0) {}
    while (write(ends[1], filler, 1) > 0) {}
    fcntl(ends[1], F_SETFL, 0);
    ssize_t result = 0;
    interrupt_while_waiting([&] { result = write_fully(ends[1], "line\r\n", 6); },
                            [&] {
                                char drained[65536];
                                ASSERT_GT(read(ends[0], drained, sizeof drained), 0);
                            });
    EXPECT_EQ(result, 6);
    close(ends[0]);
    close(ends[1]);
}

TEST_F(InTempFolder, OpenOfAFifoGoesOnAfterASignal) {
    ASSERT_EQ(mkfifo("waiting", 0666), 0);
    int handle = -1;
    int writer = -1;
    interrupt_while_waiting([&] { handle = open_file("waiting", O_RDONLY); },
                            [&] {
                                // Succeeds once the reader waits in its open again.
                                while (!call_ended && (writer = open("waiting", O_WRONLY | O_NONBLOCK)) < 0)
                                    std::this_thread::yield();
                            });
    EXPECT_GE(handle, 0);
    if (handle >= 0) close(handle);
    if (writer >= 0) close(writer);
}

}  // namespace
