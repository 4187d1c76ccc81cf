// Files on POSIX: names matched without regard to case by a search of the folder,
// descriptors for handles, open file descriptions' byte locks for locks (flock for a
// folder's), fsync for syncing. A call that a signal
// interrupts (EINTR) is made again, and that is the only retry.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <cerrno>
#include <cstdlib>

#include "platform/held_files.h"
#include "platform/platform.h"
#include "platform/posix_calls.h"
#include "platform/system_calls.h"

namespace {

int descriptor(PlatformFile file) { return static_cast<int>(file.handle); }

// The folder's lock makes finding a name and creating the file one step, so that two
// programs that create "APEL.prn" and "apel.prn" at once make one file, not two.
// Another of these programs holds it for that step alone; but anyone who may read the
// folder may take it and keep it, so it is waited for a second at most, and a folder
// still locked then goes without, as one that may be searched but not read does.
constexpr int FOLDER_LOCK_TRIES = 200;
constexpr long FOLDER_LOCK_PAUSE_NS = 5'000'000;

bool take_folder_lock(int folder) {
    for (int tries = 0; tries < FOLDER_LOCK_TRIES; ++tries) {
        if (flock(folder, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        struct timespec pause {0, FOLDER_LOCK_PAUSE_NS};
        nanosleep(&pause, nullptr);  // a signal cuts a pause short: the tries bound the wait
    }
    return false;
}

int lock_folder_of(std::string_view name) {
    int folder = retried([&] { return open(folder_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folder >= 0 && !take_folder_lock(folder)) {
        close(folder);
        return -1;
    }
    return folder;
}

// A file with no write permission bit for anyone is read-only for every user, the
// administrator included, as a read-only file is on the system's original platform.
bool read_only(const struct stat& status) { return (status.st_mode & 0222) == 0; }

FileKind kind_of(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return FileKind::REGULAR;
    if (S_ISDIR(status.st_mode)) return FileKind::FOLDER;
    if (S_ISFIFO(status.st_mode)) return FileKind::FIFO;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return FileKind::DEVICE;
    return FileKind::OTHER;
}

int open_flags(FileAccess access, FileCreation creation) {
    int flags = access == FileAccess::READ        ? O_RDONLY
                : access == FileAccess::WRITE     ? O_WRONLY
                : access == FileAccess::APPEND    ? O_WRONLY | O_APPEND
                                                  : O_RDWR;
    if (creation != FileCreation::EXISTING) flags |= O_CREAT;
    if (creation == FileCreation::CREATE_EMPTY) flags |= O_TRUNC;
    return flags | O_CLOEXEC | O_NOCTTY;
}

// A missing folder is "path not found" (3), a missing file in a folder that is there
// "file not found" (2), as Windows tells them apart.
uint16_t missing_file_or_folder(const std::string& path) {
    struct stat status {};
    if (path.find('/') != std::string::npos && stat(folder_of(path).c_str(), &status) != 0)
        return RUN_ERROR_PATH_NOT_FOUND;
    return RUN_ERROR_FILE_NOT_FOUND;
}

// Refused before it is opened: opening a FIFO or a device may wait for good, or do
// something of its own to the device.
uint16_t open_resolved(std::string_view name, FileAccess access, FileCreation creation, PlatformFile& file) {
    std::string path = resolve_file_name(name);
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) return RUN_ERROR_ACCESS_DENIED;
        if (access != FileAccess::READ && read_only(status)) return RUN_ERROR_ACCESS_DENIED;
    }
    // Without blocking, in case the name has become a FIFO since the look above.
    int handle = retried([&] { return open(path.c_str(), open_flags(access, creation) | O_NONBLOCK, 0666); });
    // A loop of links leads to no file, as a link to nothing does.
    if (handle < 0)
        return errno == ENOENT ? missing_file_or_folder(path) : errno == ELOOP ? RUN_ERROR_FILE_NOT_FOUND : last_error();
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(handle);
        return RUN_ERROR_ACCESS_DENIED;
    }
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    file.handle = handle;
    return 0;
}

void fill_status(const struct stat& status, FileStatus& result) {
    result.exists = true;
    result.kind = kind_of(status);
    result.read_only = read_only(status);
    result.size = static_cast<int64_t>(status.st_size);
}

}  // namespace

std::string system_resolve_file_name(std::string_view name) {
    std::string given(name);
    struct stat status {};
    if (lstat(given.c_str(), &status) == 0) return given;

    std::string_view base = file_name_of(given);
    if (base.empty()) return given;

    DIR* dir = opendir(folder_of(given).c_str());
    if (dir == nullptr) return given;
    std::string best = entry_without_case(dir, base);
    closedir(dir);
    return best.empty() ? given : path_beside(given, best);
}

std::string entry_without_case(DIR* folder, std::string_view base) {
    std::string best;
    while (dirent* entry = readdir(folder)) {
        std::string_view entry_name = entry->d_name;
        if (same_without_case(entry_name, base) && (best.empty() || entry_name < best)) best = entry_name;
    }
    return best;
}

uint16_t system_open_file(std::string_view name, FileAccess access, FileCreation creation, PlatformFile& file) {
    file = NO_FILE;
    if (uint16_t number = 0; open_held_file(name, access, creation, file, number)) return number;
    if (creation == FileCreation::EXISTING) return open_resolved(name, access, creation, file);
    // A file that is there needs no step with the folder: only a missing one is created.
    if (creation == FileCreation::OPEN_OR_CREATE) {
        uint16_t number = open_resolved(name, access, FileCreation::EXISTING, file);
        if (number != RUN_ERROR_FILE_NOT_FOUND) return number;
    }
    int folder = lock_folder_of(name);
    uint16_t number = open_resolved(name, access, creation, file);
    if (folder >= 0) close(folder);  // releases the folder's lock
    return number;
}

uint16_t system_close_file(PlatformFile& file) {
    int handle = descriptor(file);
    file = NO_FILE;
    if (handle < 0) return RUN_ERROR_FILE_NOT_OPEN;
    // The one call not made again through retried(): an interrupted close has closed the
    // descriptor all the same on Linux, and a second close could close a descriptor that
    // another thread has been given meanwhile. So it counts as done.
    return close(handle) == 0 || errno == EINTR ? 0 : last_error();
}

uint16_t system_duplicate_file(PlatformFile file, PlatformFile& copy) {
    int handle = fcntl(descriptor(file), F_DUPFD_CLOEXEC, 0);
    copy.handle = handle;
    return handle < 0 ? last_error() : 0;
}

uint16_t system_copy_permissions(PlatformFile from, PlatformFile to) {
    struct stat status {};
    if (fstat(descriptor(from), &status) != 0 || fchmod(descriptor(to), status.st_mode & 07777) != 0) return last_error();
    return 0;
}

uint16_t system_read_at(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved) {
    return transfer_fully(count, moved, [&](std::size_t done) {
        return pread(descriptor(file), static_cast<char*>(bytes) + done, count - done,
                     static_cast<off_t>(offset) + static_cast<off_t>(done));
    });
}

uint16_t system_write_at(PlatformFile file, int64_t offset, const void* bytes, std::size_t count, std::size_t& moved) {
    return transfer_fully(count, moved, [&](std::size_t done) {
        return pwrite(descriptor(file), static_cast<const char*>(bytes) + done, count - done,
                      static_cast<off_t>(offset) + static_cast<off_t>(done));
    });
}

uint16_t system_read_next(PlatformFile file, void* bytes, std::size_t count, std::size_t& moved) {
    return transfer_fully(count, moved, [&](std::size_t done) {
        return read(descriptor(file), static_cast<char*>(bytes) + done, count - done);
    });
}

uint16_t system_write_next(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved) {
    return transfer_fully(count, moved, [&](std::size_t done) {
        return write(descriptor(file), static_cast<const char*>(bytes) + done, count - done);
    });
}

uint16_t system_seek_file(PlatformFile file, int64_t offset) {
    return lseek(descriptor(file), static_cast<off_t>(offset), SEEK_SET) < 0 ? last_error() : 0;
}

uint16_t system_file_position(PlatformFile file, int64_t& offset) {
    off_t position = lseek(descriptor(file), 0, SEEK_CUR);
    offset = position;
    return position < 0 ? last_error() : 0;
}

uint16_t system_cut_file(PlatformFile file, int64_t length) {
    return retried([&] { return ftruncate(descriptor(file), static_cast<off_t>(length)); }) != 0 ? last_error() : 0;
}

uint16_t system_file_status(PlatformFile file, FileStatus& result) {
    result = FileStatus{};
    struct stat status {};
    if (fstat(descriptor(file), &status) != 0) return last_error();
    fill_status(status, result);
    return 0;
}

uint16_t system_name_status(std::string_view name, FileStatus& result) {
    result = FileStatus{};
    std::string path(name);
    struct stat status {};
    result.link = lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
    if (stat(path.c_str(), &status) == 0) {
        fill_status(status, result);
        return 0;
    }
    return errno == ENOENT || (errno == ELOOP && result.link) ? 0 : last_error();
}

uint16_t system_same_file_as_name(PlatformFile file, std::string_view name, bool& same) {
    same = false;
    struct stat open_status {}, named {};
    if (fstat(descriptor(file), &open_status) != 0) return last_error();
    if (stat(resolve_file_name(name).c_str(), &named) != 0) return errno == ENOENT ? 0 : last_error();
    same = open_status.st_dev == named.st_dev && open_status.st_ino == named.st_ino;
    return 0;
}

uint16_t system_sync_file(PlatformFile file) {
    return retried([&] { return fsync(descriptor(file)); }) != 0 ? last_error() : 0;
}

uint16_t system_start_sync(PlatformFile file, int64_t offset, int64_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
    int done = retried([&] { return sync_file_range(descriptor(file), offset, length, SYNC_FILE_RANGE_WRITE); });
    return done != 0 ? last_error() : 0;
#else
    (void)file, (void)offset, (void)length;
    return 0;
#endif
}

namespace {

// Locks of the open file description, not of the process: two opens in one program
// exclude each other as two programs do, and a close in another part of the program
// never drops them. NFS and SMB clients pass them on to the server as byte-range locks.
int set_lock_byte(PlatformFile file, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(LOCK_BYTE_OFFSET);
    range.l_len = 1;
    return retried([&] { return fcntl(descriptor(file), F_OFD_SETLK, &range); });
}

}  // namespace

uint16_t system_try_lock_file(PlatformFile file) {
    if (set_lock_byte(file, F_WRLCK) == 0) return 0;
    return errno == EAGAIN || errno == EACCES ? RUN_ERROR_ACCESS_DENIED : last_error();
}

uint16_t system_unlock_file(PlatformFile file) { return set_lock_byte(file, F_UNLCK) != 0 ? last_error() : 0; }

// O_APPEND for the one write and taken off again: a held file shares its flags with the
// handle held since start-up, and pwrite on an O_APPEND file writes at the end.
uint16_t system_append_whole(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved,
                             int64_t& landed_at) {
    moved = 0;
    landed_at = 0;
    int flags = fcntl(descriptor(file), F_GETFL);
    if (flags < 0 || fcntl(descriptor(file), F_SETFL, flags | O_APPEND) != 0) return last_error();
    ssize_t written = retried([&] { return write(descriptor(file), bytes, count); });
    int saved_errno = errno;
    fcntl(descriptor(file), F_SETFL, flags);
    if (written < 0) return error_number_of(saved_errno);
    moved = static_cast<std::size_t>(written);
    off_t after = lseek(descriptor(file), 0, SEEK_CUR);
    if (after < 0) return last_error();
    landed_at = static_cast<int64_t>(after) - static_cast<int64_t>(moved);
    return 0;
}

namespace {

// Where a create through `path` would make the file: a dangling link's target.
std::string created_path(const std::string& path) {
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return path;
    std::string link(target, static_cast<std::size_t>(n));
    return link.front() == '/' ? link : path_beside(path, link);
}

}  // namespace

// A folder with no write permission bit is read-only for every user, the administrator
// included, as a read-only file is.
uint16_t system_creatable_file(std::string_view name) {
    std::string folder = folder_of(created_path(resolve_file_name(name)));
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) return last_error();
    if (!S_ISDIR(status.st_mode)) return error_number_of(ENOTDIR);
    if ((status.st_mode & 0222) == 0) return RUN_ERROR_ACCESS_DENIED;
    if (access(folder.c_str(), W_OK | X_OK) != 0) return last_error();
    return 0;
}
