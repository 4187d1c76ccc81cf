#include "tests/support/file_size_limit.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes) : before{}, signal_before{} {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &signal_before);
    getrlimit(RLIMIT_FSIZE, &before);
    struct rlimit limit = before;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before);
    sigaction(SIGXFSZ, &signal_before, nullptr);
}
