#include "console/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

template <typename Call>
auto retried(Call call) {
    for (;;) {
        auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

// Moves bytes in pieces until `count` are done or a piece moves none; a failure after
// some bytes moved counts as the piece that moved none.
template <typename Piece>
ssize_t transfer_fully(std::size_t count, Piece piece) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t moved = retried([&] { return piece(done); });
        if (moved < 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        if (moved == 0) break;
        done += static_cast<std::size_t>(moved);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

int open_file(const char* path, int flags, mode_t mode) {
    return retried([&] { return open(path, flags, mode); });
}

ssize_t read_fully(int handle, void* bytes, std::size_t count, off_t offset) {
    return transfer_fully(count, [&](std::size_t done) {
        return pread(handle, static_cast<char*>(bytes) + done, count - done, offset + static_cast<off_t>(done));
    });
}

ssize_t write_fully(int handle, const void* bytes, std::size_t count, off_t offset) {
    return transfer_fully(count, [&](std::size_t done) {
        return pwrite(handle, static_cast<const char*>(bytes) + done, count - done, offset + static_cast<off_t>(done));
    });
}

ssize_t write_fully(int handle, const void* bytes, std::size_t count) {
    return transfer_fully(count, [&](std::size_t done) {
        return write(handle, static_cast<const char*>(bytes) + done, count - done);
    });
}

ssize_t read_some(int handle, void* bytes, std::size_t count) {
    return retried([&] { return read(handle, bytes, count); });
}

int sync_file(int handle) {
    return retried([&] { return fsync(handle); });
}

int cut_file(int handle, off_t length) {
    return retried([&] { return ftruncate(handle, length); });
}

int close_file(int handle) {
    if (close(handle) == 0 || errno == EINTR) return 0;
    return -1;
}
