#include "tests/support/scratch_folder.h"

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

bool make_scratch_folder(ScratchFolder& scratch, const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    scratch.path = pattern;
    return true;
}

bool enter_scratch_folder(ScratchFolder& scratch, const std::string& prefix) {
    scratch.previous = std::filesystem::current_path();
    return make_scratch_folder(scratch, prefix) && chdir(scratch.path.c_str()) == 0;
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
    if (!scratch.previous.empty()) std::filesystem::current_path(scratch.previous, ignored);
    // Detached even while a file of the stopped program is still open on it.
    if (!scratch.small_disk.empty()) umount2(scratch.small_disk.c_str(), MNT_DETACH);
    scratch.small_disk.clear();
    // A test may have taken the owner's rights on the folder or one inside away.
    std::filesystem::permissions(scratch.path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    for (auto it = std::filesystem::recursive_directory_iterator(scratch.path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(scratch.path, ignored);
    scratch.path.clear();
}
