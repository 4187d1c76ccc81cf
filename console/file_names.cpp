#include "console/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/errors.h"

namespace {

bool same_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string resolve_file_name(std::string_view name) {
    std::string given(name);
    struct stat status{};
    if (lstat(given.c_str(), &status) == 0) return given;

    std::size_t slash = given.rfind('/');
    std::string folder = slash == std::string::npos ? "." : given.substr(0, slash == 0 ? 1 : slash);
    std::string prefix = slash == std::string::npos ? "" : given.substr(0, slash + 1);
    std::string_view base = std::string_view(given).substr(slash == std::string::npos ? 0 : slash + 1);
    if (base.empty()) return given;

    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return given;
    std::string best;
    while (dirent* entry = readdir(dir)) {
        std::string_view entry_name = entry->d_name;
        if (same_without_case(entry_name, base) && (best.empty() || entry_name < best)) best = entry_name;
    }
    closedir(dir);
    return best.empty() ? given : prefix + best;
}

// A file with no write permission bit for anyone is read-only for every user, the
// administrator included, as a read-only file is on the system's original platform.
bool read_only_file(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0;
}

int open_named_file(std::string_view name, int flags) {
    std::string path = resolve_file_name(name);
    if ((flags & O_ACCMODE) != O_RDONLY && read_only_file(path)) {
        set_io_error(ERROR_ACCESS_DENIED);
        return -1;
    }
    int handle = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (handle < 0) set_io_error(io_error_from_errno(errno));
    return handle;
}
