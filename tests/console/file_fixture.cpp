#include "tests/console/file_fixture.h"

#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/scripted_device.h"

void InTempFolder::SetUp() {
    ASSERT_TRUE(enter_scratch_folder(scratch_, "console_test"));
    script_reset();
}

void InTempFolder::TearDown() {
    if (!small_disk_.empty()) {
        EXPECT_EQ(chdir(scratch_.path.c_str()), 0);
        umount(small_disk_.c_str());
    }
    leave_scratch_folder(scratch_);
}

bool InTempFolder::enter_small_disk(int bytes) {
    std::string mount_point = scratch_.path + "/small";
    std::filesystem::create_directory(mount_point);
    std::string options = "size=" + std::to_string(bytes);
    if (geteuid() != 0 || mount("tmpfs", mount_point.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    small_disk_ = mount_point;
    return chdir(mount_point.c_str()) == 0;
}

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

long file_size(const std::string& name) {
    struct stat status{};
    return stat(name.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

void make_read_only(const std::string& name) { chmod(name.c_str(), 0444); }

std::string folder_entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const auto& n : names) joined += (joined.empty() ? "" : " ") + n;
    return joined;
}
