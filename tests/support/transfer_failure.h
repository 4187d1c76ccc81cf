#pragma once
// A disk that fails in the middle of a transfer, on POSIX: at the `use`-th use of the
// entry from now on (counted from 1) that asks for more than `before` bytes, those first
// bytes go to or come from the file, and then the transfer fails with EIO as a bad
// sector past them would. The failure is the kernel's own, not a made-up answer: the
// rest of the transfer goes through the platform's real entry to a page of this
// process's memory (by /proc/self/mem) whose next page is not mapped, so that the
// platform's own way of moving bytes in pieces decides what the caller is told. The
// entry is put back when the object goes.
//
//     TransferFailure failure(Transfer::READ_AT, 1, 100);
#include <cstddef>
#include <cstdint>

#include "platform/platform_calls.h"

enum class Transfer : uint8_t { READ_AT, READ_NEXT, WRITE_AT, WRITE_NEXT };

class TransferFailure {
public:
    TransferFailure(Transfer entry, int use, std::size_t before);
    ~TransferFailure();
    TransferFailure(const TransferFailure&) = delete;
    TransferFailure& operator=(const TransferFailure&) = delete;

    bool ready() const { return memory_.handle != NO_HANDLE && cliff_ != nullptr; }
    int uses() const { return uses_; }  // every use since it was set, the failed one too

    // For the stand-ins of the entries.
    struct Access;

private:
    using ReadAt = decltype(PlatformCalls::read_at);
    using ReadNext = decltype(PlatformCalls::read_next);
    using WriteAt = decltype(PlatformCalls::write_at);
    using WriteNext = decltype(PlatformCalls::write_next);
    void swap_entry(ReadAt read_at, ReadNext read_next, WriteAt write_at, WriteNext write_next);

    Transfer entry_;
    int fail_at_;
    std::size_t before_;
    PlatformCalls real_;
    PlatformFile memory_ = NO_FILE;
    char* cliff_ = nullptr;  // the first byte past the mapped page
    int uses_ = 0;
    int counted_ = 0;  // the uses that ask for more than `before_` bytes
};
