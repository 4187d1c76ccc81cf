#include "tests/support/small_disk.h"

bool mount_small_disk(const std::string&, int) { return false; }

void unmount_small_disk(const std::string&) {}
