#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "tests/support/small_disk.h"

bool make_scratch_folder(ScratchFolder& scratch, const std::string& prefix) {
    std::error_code error;
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder =
            std::filesystem::temp_directory_path(error) / (prefix + "_" + std::to_string(numbers() % 1000000000));
        if (!std::filesystem::create_directory(folder, error)) continue;  // taken: another name
        scratch.path = folder.string();
        return true;
    }
    return false;
}

bool enter_scratch_folder(ScratchFolder& scratch, const std::string& prefix) {
    std::error_code error;
    scratch.previous = std::filesystem::current_path(error).string();
    if (!make_scratch_folder(scratch, prefix)) return false;
    std::filesystem::current_path(scratch.path, error);
    return !error;
}

bool enter_small_disk(ScratchFolder& scratch, int bytes) {
    std::string mount_point = scratch.path + "/small";
    std::error_code error;
    std::filesystem::create_directory(mount_point, error);
    if (!mount_small_disk(mount_point, bytes)) return false;
    scratch.small_disk = mount_point;
    std::filesystem::current_path(mount_point, error);
    return !error;
}

void leave_scratch_folder(ScratchFolder& scratch) {
    if (scratch.path.empty()) return;
    std::error_code ignored;
    if (!scratch.previous.empty()) std::filesystem::current_path(scratch.previous, ignored);
    if (!scratch.small_disk.empty()) unmount_small_disk(scratch.small_disk);
    scratch.small_disk.clear();
    // A test may have taken the owner's rights on the folder or one inside away.
    std::filesystem::permissions(scratch.path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    // Windows removes no read-only file either: each is made writable first.
    for (auto it = std::filesystem::recursive_directory_iterator(scratch.path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (!it->is_symlink(ignored))
            std::filesystem::permissions(it->path(),
                                         it->is_directory(ignored) ? std::filesystem::perms::owner_all
                                                                   : std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(scratch.path, ignored);
    scratch.path.clear();
}
