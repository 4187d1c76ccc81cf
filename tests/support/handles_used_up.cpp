#include "tests/support/handles_used_up.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr rlim_t LOW_LIMIT = 64;

}  // namespace

HandlesUsedUp::HandlesUsedUp() : active(false), limit_before(0) {
    rlimit saved{};
    if (getrlimit(RLIMIT_NOFILE, &saved) != 0) return;
    limit_before = static_cast<long long>(saved.rlim_cur);
    rlimit low = saved;
    low.rlim_cur = LOW_LIMIT;
    if (setrlimit(RLIMIT_NOFILE, &low) != 0) return;
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
    active = true;
}

HandlesUsedUp::~HandlesUsedUp() {
    for (int fd : taken) close(fd);
    if (!active) return;
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    saved.rlim_cur = static_cast<rlim_t>(limit_before);
    setrlimit(RLIMIT_NOFILE, &saved);
}
