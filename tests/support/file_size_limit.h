#pragma once
// A file size limit on the test process, as a full disk stands in for: a write past it
// takes what fits and then fails with EFBIG (its signal is ignored meanwhile). The old
// limit and signal action come back when the object goes. Windows has no such limit:
// there `active` is false and a test of a full disk is skipped.
#include <cstdint>

struct FileSizeLimit {
    explicit FileSizeLimit(int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active;
    alignas(8) unsigned char saved[192];  // the platform's own record of what to put back
};
