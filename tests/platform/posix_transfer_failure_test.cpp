// A transfer that fails after some of its bytes went is a failure, with the system's own
// number and the count of what went: neither the end of a file nor a made-up number.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "tests/support/transfer_failure.h"

namespace {

const std::string TEXT = "0123456789abcdefghij";

std::string file_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The disk fails after 7 bytes of a transfer of the whole text.
TEST(TransferFailure, ADiskThatFailsPartWayIsAFailureWithTheBytesThatWent) {
    struct Case {
        Transfer entry;
        bool reads;
    };
    const Case cases[] = {
        {Transfer::READ_AT, true},
        {Transfer::READ_NEXT, true},
        {Transfer::WRITE_AT, false},
        {Transfer::WRITE_NEXT, false},
    };
    const std::string name = testing::TempDir() + "transfer_failure_" + std::to_string(getpid());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.entry));
        std::ofstream(name, std::ios::binary) << (c.reads ? TEXT : "");
        PlatformFile file = NO_FILE;
        ASSERT_EQ(open_file(name, FileAccess::READ_WRITE, FileCreation::EXISTING, file), 0);
        TransferFailure failure(c.entry, 1, 7);
        ASSERT_TRUE(failure.ready());
        char bytes[32] = {};
        std::memcpy(bytes, TEXT.data(), TEXT.size());
        std::size_t moved = 99;
        uint16_t number = 0;
        switch (c.entry) {
        case Transfer::READ_AT: number = read_at(file, 0, bytes, TEXT.size(), moved); break;
        case Transfer::READ_NEXT: number = read_next(file, bytes, TEXT.size(), moved); break;
        case Transfer::WRITE_AT: number = write_at(file, 0, bytes, TEXT.size(), moved); break;
        case Transfer::WRITE_NEXT: number = write_next(file, bytes, TEXT.size(), moved); break;
        }
        EXPECT_EQ(number, RUN_ERROR_GENERAL_FAILURE) << "EIO, as the system's table makes it";
        EXPECT_EQ(moved, 7u);
        if (c.reads) {
            EXPECT_EQ(std::string(bytes, 7), TEXT.substr(0, 7));
        }
        int64_t position = 0;
        EXPECT_EQ(file_position(file, position), 0);
        EXPECT_EQ(position, c.entry == Transfer::READ_NEXT || c.entry == Transfer::WRITE_NEXT ? 7 : 0);
        EXPECT_EQ(close_file(file), 0);
        if (!c.reads) {
            EXPECT_EQ(file_text(name), TEXT.substr(0, 7)) << "the bytes before the failure are written";
        }
    }
    std::remove(name.c_str());
}

// A standard input or output left without blocking by another program: what is there
// goes, and then the pipe's "not now" is the failure (a drive not ready), not an end.
TEST(TransferFailure, APipeWithoutBlockingFailsAfterWhatItHeld) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    ASSERT_EQ(write(ends[1], "held", 4), 4);
    char got[16];
    std::size_t moved = 0;
    EXPECT_EQ(read_next(PlatformFile{ends[0]}, got, sizeof got, moved), RUN_ERROR_DEVICE_FAULT + 2);
    EXPECT_EQ(moved, 4u);
    EXPECT_EQ(std::string(got, 4), "held");

    // Larger than the pipe holds, so that it is not written as one: the room goes first.
    const int room = fcntl(ends[1], F_GETPIPE_SZ);
    ASSERT_GT(room, 0);
    std::string lines(static_cast<std::size_t>(room) + 6, 'f');
    EXPECT_EQ(write_next(PlatformFile{ends[1]}, lines.data(), lines.size(), moved), RUN_ERROR_DEVICE_FAULT + 2);
    EXPECT_EQ(moved, static_cast<std::size_t>(room));
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
