#include "tests/support/scratch_folder.h"

#include <stdlib.h>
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

void leave_scratch_folder(ScratchFolder& scratch) {
    if (scratch.path.empty()) return;
    std::error_code ignored;
    std::filesystem::current_path(scratch.previous, ignored);
    std::filesystem::remove_all(scratch.path, ignored);
    scratch.path.clear();
}
