// A call that a signal interrupts is made again: the signal comes while the call waits
// (a read of an empty pipe, a write into a full one), and the call still ends with what
// it waited for, never with EINTR.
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

#include "platform/platform.h"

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

TEST(PosixRetry, ReadOfAnEmptyPipeGoesOnAfterASignal) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    char got = 0;
    ssize_t result = 0;
    interrupt_while_waiting([&] {
                                std::size_t moved = 0;
                                EXPECT_EQ(read_next(PlatformFile{ends[0]}, &got, 1, moved), 0);
                                result = static_cast<ssize_t>(moved);
                            },
                            [&] { ASSERT_EQ(write(ends[1], "k", 1), 1); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(got, 'k');
    close(ends[0]);
    close(ends[1]);
}

TEST(PosixRetry, WriteIntoAFullPipeGoesOnAfterASignal) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    char filler[4096] = {};
    while (write(ends[1], filler, sizeof filler) > 0) {}
    while (write(ends[1], filler, 1) > 0) {}
    fcntl(ends[1], F_SETFL, 0);
    ssize_t result = 0;
    interrupt_while_waiting([&] {
                                std::size_t moved = 0;
                                EXPECT_EQ(write_next(PlatformFile{ends[1]}, "line\r\n", 6, moved), 0);
                                result = static_cast<ssize_t>(moved);
                            },
                            [&] {
                                char drained[65536];
                                ASSERT_GT(read(ends[0], drained, sizeof drained), 0);
                            });
    EXPECT_EQ(result, 6);
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
