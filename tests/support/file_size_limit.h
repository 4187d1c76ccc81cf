#pragma once
// A file size limit on the test process, as a full disk stands in for: a write past it
// takes what fits and then fails with EFBIG (its signal is ignored meanwhile). The old
// limit and signal action come back when the object goes.
#include <signal.h>
#include <sys/resource.h>

struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    struct rlimit before;
    struct sigaction signal_before;
};
