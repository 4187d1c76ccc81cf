// Whole files, the standard streams and the steps of a replace on POSIX: a temporary
// file beside the target, fsync, rename, and an fsync of the folder for the rename.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/posix_calls.h"
#include "platform/replace_hold.h"
#include "platform/replace_steps.h"
#include "platform/system_calls.h"

namespace {

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Holds back the signals that would end the program between creating the temporary file
// and renaming or removing it, so that no half-written file is left in the folder; one
// that arrives meanwhile ends the program once the folder is clean. A file size limit
// fails the write (101) instead of ending the program at once.
struct HeldSignals {
    sigset_t before;
    struct sigaction file_size_action;
};

HeldSignals hold_signals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal_number);
    HeldSignals state{};
    sigprocmask(SIG_BLOCK, &held, &state.before);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &state.file_size_action);
    return state;
}

void release_signals(const HeldSignals& state) {
    sigaction(SIGXFSZ, &state.file_size_action, nullptr);
    sigprocmask(SIG_SETMASK, &state.before, nullptr);
}

}  // namespace

PlatformFile system_standard_input_file() { return PlatformFile{STDIN_FILENO}; }

uint16_t system_write_standard_output(std::string_view bytes) { return write_everything(PlatformFile{STDOUT_FILENO}, bytes); }

uint16_t system_write_standard_error(std::string_view bytes) { return write_everything(PlatformFile{STDERR_FILENO}, bytes); }

uint16_t system_replace_file_in_pieces(std::string_view name, const MakePieces& make, ReplaceStep* failed) {
    ReplaceStep step = ReplaceStep::CREATE;
    if (failed == nullptr) failed = &step;
    *failed = ReplaceStep::CREATE;
    std::string target = resolve_file_name(name);
    struct stat old_file {};
    bool exists = stat(target.c_str(), &old_file) == 0;
    if (exists && (!S_ISREG(old_file.st_mode) || (old_file.st_mode & 0222) == 0)) return RUN_ERROR_ACCESS_DENIED;
    // The new file takes the old one's permissions.
    auto keep_permissions = [&](PlatformFile file) -> uint16_t {
        if (!exists || fchmod(static_cast<int>(file.handle), old_file.st_mode & 07777) == 0) return 0;
        return last_error();
    };
    HeldSignals held = hold_signals();
    uint16_t number = replace_through_new_file(target, make, *failed, keep_permissions);
    release_signals(held);
    return number;
}

uint16_t system_remove_file(std::string_view name) {
    std::string path = resolve_file_name(name);
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : last_error();
}

uint16_t system_create_new_file(std::string_view stem, std::string& name, PlatformFile& file) {
    file = NO_FILE;
    name = std::string(stem) + ".tmp.XXXXXX";
    int handle = retried([&] { return mkostemp(name.data(), O_CLOEXEC); });
    if (handle < 0) {
        name.clear();
        return last_error();
    }
    file.handle = handle;
    if (fchmod(handle, new_file_mode()) == 0) return 0;
    uint16_t number = last_error();
    close_file(file);
    unlink(name.c_str());
    name.clear();
    return number;
}

uint16_t system_rename_file(std::string_view from, std::string_view to) {
    return rename(std::string(from).c_str(), std::string(to).c_str()) == 0 ? 0 : last_error();
}

uint16_t system_sync_folder(std::string_view folder) {
    int handle = retried([&] { return open(std::string(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (handle < 0) return last_error();
    PlatformFile file{handle};
    uint16_t number = sync_file(file);
    close_file(file);
    return number;
}

uint16_t system_final_name(std::string_view name, std::string& target) {
    target = std::string(name);
    char* end = realpath(target.c_str(), nullptr);
    if (end == nullptr) return errno == ELOOP ? RUN_ERROR_FILE_NOT_FOUND : last_error();
    target = end;
    std::free(end);
    return 0;
}

std::vector<std::string> system_folder_entries(std::string_view folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(std::string(folder).c_str());
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

// A file that is open may be replaced here: the lock is kept over the replace.
uint16_t hold_for_replace(std::string_view name, PlatformFile& hold) { return lock_for_replace(name, hold); }
