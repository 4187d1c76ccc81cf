#include "console/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/errors.h"
#include "console/system_calls.h"

namespace {

// A file with no write permission bit for anyone is read-only for every user, the
// administrator included, as a read-only file is on the system's original platform.
bool read_only_file(const struct stat& status) { return (status.st_mode & 0222) == 0; }

// Refused before it is opened: opening a FIFO or a device may wait for good, or do
// something of its own to the device.
bool special_file(const struct stat& status) { return !S_ISREG(status.st_mode); }

// Refuses the open with `number`: -1.
int refuse(uint16_t number) {
    set_io_error(number);
    return -1;
}

struct HeldFile {
    std::string name;  // as the program names it
    int descriptor;
    int access;        // O_RDONLY or O_RDWR
};

std::vector<HeldFile> held_files;

const HeldFile* held_file(std::string_view name) {
    for (const HeldFile& held : held_files)
        if (held.name == name) return &held;
    return nullptr;
}

int open_held(const HeldFile& held, int flags) {
    if ((flags & O_ACCMODE) != O_RDONLY && held.access == O_RDONLY) return refuse(ERROR_ACCESS_DENIED);
    int handle = fcntl(held.descriptor, F_DUPFD_CLOEXEC, 0);
    if (handle < 0) return refuse(io_error_from_errno(errno));
    if ((flags & O_TRUNC) != 0 && cut_file(handle, 0) != 0) {
        uint16_t number = io_error_from_errno(errno);
        close_file(handle);
        return refuse(number);
    }
    return handle;
}

}  // namespace

int open_named_file(std::string_view name, int flags) {
    if (const HeldFile* held = held_file(name)) return open_held(*held, flags);
    std::string path = resolve_file_name(name);
    struct stat status{};
    if (stat(path.c_str(), &status) == 0) {
        if (special_file(status)) return refuse(ERROR_ACCESS_DENIED);
        if ((flags & O_ACCMODE) != O_RDONLY && read_only_file(status)) return refuse(ERROR_ACCESS_DENIED);
    }
    // Without blocking, in case the name has become a FIFO since the look above.
    int handle = open_file(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0) return refuse(io_error_from_errno(errno));
    if (fstat(handle, &status) != 0 || special_file(status)) {
        close_file(handle);
        return refuse(ERROR_ACCESS_DENIED);
    }
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

void hold_open_file(std::string_view name, int descriptor, int access) {
    held_files.push_back({std::string(name), descriptor, access});
}

void release_held_files() {
    for (const HeldFile& held : held_files) close_file(held.descriptor);
    held_files.clear();
}
