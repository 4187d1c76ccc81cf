#include "tests/support/small_disk.h"

#include <sys/mount.h>
#include <unistd.h>

bool mount_small_disk(const std::string& folder, int bytes) {
    std::string options = "size=" + std::to_string(bytes);
    return geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Detached even while a file of the stopped program is still open on it.
void unmount_small_disk(const std::string& folder) { umount2(folder.c_str(), MNT_DETACH); }
