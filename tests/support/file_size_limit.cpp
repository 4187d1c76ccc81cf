#include "tests/support/file_size_limit.h"

#include <signal.h>
#include <sys/resource.h>

namespace {

struct Saved {
    struct rlimit limit;
    struct sigaction signal_action;
};
static_assert(sizeof(Saved) <= sizeof(FileSizeLimit::saved));

Saved& saved_of(FileSizeLimit& limit) { return *reinterpret_cast<Saved*>(limit.saved); }

}  // namespace

FileSizeLimit::FileSizeLimit(int64_t bytes) : active(true), saved{} {
    Saved& before = saved_of(*this);
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before.signal_action);
    getrlimit(RLIMIT_FSIZE, &before.limit);
    struct rlimit limit = before.limit;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    Saved& before = saved_of(*this);
    setrlimit(RLIMIT_FSIZE, &before.limit);
    sigaction(SIGXFSZ, &before.signal_action, nullptr);
}
