#include "tests/support/special_files.h"

#include <filesystem>
#include <system_error>

// Windows has no FIFO a program makes under a name, and no link to a device a test may
// make without the administrator; a 2 TiB file would be written out on most disks.
std::vector<SpecialFile> special_files_made_here() { return {SpecialFile::FOLDER}; }

bool huge_sparse_files_made_here() { return false; }

bool make_special_file(const std::string& name, SpecialFile kind) {
    std::error_code error;
    return kind == SpecialFile::FOLDER && std::filesystem::create_directory(name, error);
}

bool make_huge_sparse_file(const std::string&) { return false; }
