#include "tests/support/transfer_failure.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TransferFailure* active = nullptr;

std::size_t page_bytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

int64_t address_of(const char* at) { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(at)); }

}  // namespace

struct TransferFailure::Access {
    // True for the use that fails; every other goes to the real entry. Only a transfer
    // of more than the bytes before the failure can fail part-way, so only those count.
    static bool failing_use(std::size_t count) {
        ++active->uses_;
        return count > active->before_ && ++active->counted_ == active->fail_at_;
    }
    static const PlatformCalls& real() { return active->real_; }
    static std::size_t first(std::size_t count) { return std::min(count, active->before_); }

    // The memory transfer starts `done` bytes before the unmapped page, after which the
    // kernel fails it.
    static int64_t start(std::size_t done) { return address_of(active->cliff_) - static_cast<int64_t>(done); }
    static PlatformFile memory() { return active->memory_; }
    static PlatformFile memory_at(std::size_t done) {
        lseek(static_cast<int>(active->memory_.handle), static_cast<off_t>(start(done)), SEEK_SET);
        return active->memory_;
    }
    // The bytes read from the file, put where the memory transfer reads them first.
    static void stage(const std::vector<char>& got) { std::memcpy(active->cliff_ - got.size(), got.data(), got.size()); }

    static uint16_t read_at(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved) {
        if (!failing_use(count)) return real().read_at(file, offset, bytes, count, moved);
        std::vector<char> got(first(count));
        std::size_t n = 0;
        if (uint16_t number = real().read_at(file, offset, got.data(), got.size(), n)) return number;
        got.resize(n);
        stage(got);
        return real().read_at(memory(), start(n), bytes, count, moved);
    }

    static uint16_t read_next(PlatformFile file, void* bytes, std::size_t count, std::size_t& moved) {
        if (!failing_use(count)) return real().read_next(file, bytes, count, moved);
        std::vector<char> got(first(count));
        std::size_t n = 0;
        if (uint16_t number = real().read_next(file, got.data(), got.size(), n)) return number;
        got.resize(n);
        stage(got);
        return real().read_next(memory_at(n), bytes, count, moved);
    }

    static uint16_t write_at(PlatformFile file, int64_t offset, const void* bytes, std::size_t count,
                             std::size_t& moved) {
        if (!failing_use(count)) return real().write_at(file, offset, bytes, count, moved);
        std::size_t n = 0;
        if (uint16_t number = real().write_at(file, offset, bytes, first(count), n)) return number;
        return real().write_at(memory(), start(n), bytes, count, moved);
    }

    static uint16_t write_next(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved) {
        if (!failing_use(count)) return real().write_next(file, bytes, count, moved);
        std::size_t n = 0;
        if (uint16_t number = real().write_next(file, bytes, first(count), n)) return number;
        return real().write_next(memory_at(n), bytes, count, moved);
    }
};

// Only this object's entry: a fault that another object set on another stays.
void TransferFailure::swap_entry(ReadAt read_at, ReadNext read_next, WriteAt write_at, WriteNext write_next) {
    PlatformCalls& calls = platform_calls();
    switch (entry_) {
    case Transfer::READ_AT: calls.read_at = read_at; break;
    case Transfer::READ_NEXT: calls.read_next = read_next; break;
    case Transfer::WRITE_AT: calls.write_at = write_at; break;
    case Transfer::WRITE_NEXT: calls.write_next = write_next; break;
    }
}

TransferFailure::TransferFailure(Transfer entry, int use, std::size_t before)
    : entry_(entry), fail_at_(use), before_(std::min(before, page_bytes())), real_(platform_calls()) {
    // Two pages mapped and the second given back: the kernel's copy stops at it.
    void* pages = mmap(nullptr, 2 * page_bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages != MAP_FAILED) {
        cliff_ = static_cast<char*>(pages) + page_bytes();
        munmap(cliff_, page_bytes());
    }
    int handle = open("/proc/self/mem", O_RDWR | O_CLOEXEC);
    memory_.handle = handle;
    active = this;
    swap_entry(Access::read_at, Access::read_next, Access::write_at, Access::write_next);
}

TransferFailure::~TransferFailure() {
    swap_entry(real_.read_at, real_.read_next, real_.write_at, real_.write_next);
    active = nullptr;
    if (memory_.handle != NO_HANDLE) close(static_cast<int>(memory_.handle));
    if (cliff_ != nullptr) munmap(cliff_ - page_bytes(), page_bytes());
}
