#include "tests/support/special_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<SpecialFile> special_files_made_here() { return {std::begin(SPECIAL_FILES), std::end(SPECIAL_FILES)}; }

bool huge_sparse_files_made_here() { return true; }

bool make_special_file(const std::string& name, SpecialFile kind) {
    switch (kind) {
        case SpecialFile::FIFO: return mkfifo(name.c_str(), 0666) == 0;
        case SpecialFile::FOLDER: return mkdir(name.c_str(), 0777) == 0;
        case SpecialFile::DEVICE: return symlink("/dev/null", name.c_str()) == 0;
    }
    return false;
}

bool make_huge_sparse_file(const std::string& name) {
    int handle = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (handle < 0) return false;
    bool made = ftruncate(handle, HUGE_BANK_BYTES) == 0;
    return close(handle) == 0 && made;
}
