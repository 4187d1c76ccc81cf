#include "tests/support/scratch_folder.h"

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

bool enter_scratch_folder(ScratchFolder& scratch, const std::string& prefix) {
    scratch.previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    scratch.path = pattern;
    return chdir(scratch.path.c_str()) == 0;
}

bool enter_small_disk(ScratchFolder& scratch, int bytes) {
    std::string mount_point = scratch.path + "/small";
    std::error_code ignored;
    std::filesystem::create_directory(mount_point, ignored);
    std::string options = "size=" + std::to_string(bytes);
    if (geteuid() != 0 || mount("tmpfs", mount_point.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    scratch.small_disk = mount_point;
    return chdir(mount_point.c_str()) == 0;
}

void leave_scratch_folder(ScratchFolder& scratch) {
    if (scratch.path.empty()) return;
    std::error_code ignored;
    std::filesystem::current_path(scratch.previous, ignored);
    if (!scratch.small_disk.empty()) umount(scratch.small_disk.c_str());
    scratch.small_disk.clear();
    std::filesystem::remove_all(scratch.path, ignored);
    scratch.path.clear();
}
