#include "quiz/append_probe.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/errors.h"
#include "console/file_names.h"
#include "console/system_calls.h"
#include "quiz/journal_format.h"
#include "quiz/quiz_state.h"

namespace {

std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a create through `path` would make the file: a dangling link's target.
std::string created_path(const std::string& path) {
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return path;
    std::string link(target, static_cast<std::size_t>(n));
    if (link.front() == '/' || folder_of(path) == ".") return link;
    return folder_of(path) + "/" + link;
}

// A folder with no write permission bit is read-only for every user, the administrator
// included, as a read-only file is.
uint16_t folder_probe(const std::string& folder) {
    struct stat status{};
    if (stat(folder.c_str(), &status) != 0) return io_error_from_errno(errno);
    if (!S_ISDIR(status.st_mode)) return io_error_from_errno(ENOTDIR);
    if ((status.st_mode & 0222) == 0) return ERROR_ACCESS_DENIED;
    if (access(folder.c_str(), W_OK | X_OK) != 0) return io_error_from_errno(errno);
    return 0;
}

}  // namespace

uint16_t append_probe(std::string_view name) {
    // By the name as given, so that a file held open since start-up is found as the
    // final open will find it.
    int handle = open_named_file(name, O_WRONLY);
    uint16_t number = io_result();
    if (handle >= 0) {
        close_file(handle);
        return 0;
    }
    if (number != ERROR_FILE_NOT_FOUND) return number;
    return folder_probe(folder_of(created_path(resolve_file_name(name))));
}

void check_results_files() {
    uint16_t number = append_probe(quiz.build->log_name);
    if (number == 0) number = append_probe(journal_name(quiz.build->log_name));
    if (number != 0) runtime_stop(number);
}
