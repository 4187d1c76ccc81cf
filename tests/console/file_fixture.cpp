#include "tests/console/file_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/scripted_device.h"

void InTempFolder::SetUp() {
    ASSERT_TRUE(enter_scratch_folder(scratch_, "console_test"));
    script_reset();
}

void InTempFolder::TearDown() { leave_scratch_folder(scratch_); }

bool InTempFolder::enter_small_disk(int bytes) { return ::enter_small_disk(scratch_, bytes); }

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
