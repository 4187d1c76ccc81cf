// The copy of the bank that the create command makes before it cuts the bank.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/errors.h"
#include "console/file_names.h"
#include "editor/editor_commands.h"
#include "editor/editor_state.h"

namespace {

constexpr int COPY_CHUNK_BYTES = 4096;

struct BackupCopy {
    int source;  // the bank, read-only
    int target;  // the backup, cut to length 0 when opened
};

// Closes what is open and stops with the number: the bank has not been touched yet.
[[noreturn]] void stop_copy(BackupCopy& copy, uint16_t number) {
    if (copy.source >= 0) close(copy.source);
    if (copy.target >= 0) close(copy.target);
    runtime_stop(number);
}

void write_all(BackupCopy& copy, const uint8_t* bytes, ssize_t count) {
    while (count > 0) {
        ssize_t written = write(copy.target, bytes, static_cast<size_t>(count));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) stop_copy(copy, io_error_from_errno(errno));
        if (written == 0) stop_copy(copy, ERROR_DISK_WRITE);
        bytes += written;
        count -= written;
    }
}

// True when the bank holds at least one byte; false when there is no bank or it is empty.
bool bank_to_back_up(const std::string& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return false;
        set_io_error(io_error_from_errno(errno));
        io_check();
    }
    return status.st_size > 0;
}

}  // namespace

void backup_bank() {
    if (!bank_to_back_up(resolve_file_name(editor.build->bank_name))) return;
    BackupCopy copy{-1, -1};
    copy.source = open_named_file(editor.build->bank_name, O_RDONLY);
    io_check();
    // Found without regard to case like the bank, so an older backup is replaced.
    copy.target = open_named_file(editor.build->backup_name, O_WRONLY | O_CREAT | O_TRUNC);
    if (copy.target < 0) stop_copy(copy, io_result());
    uint8_t chunk[COPY_CHUNK_BYTES];
    for (;;) {
        ssize_t count = read(copy.source, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) stop_copy(copy, io_error_from_errno(errno));
        if (count == 0) break;
        write_all(copy, chunk, count);
    }
    // The copy must be on the disk before the bank is cut.
    if (fsync(copy.target) != 0) stop_copy(copy, io_error_from_errno(errno));
    int target = copy.target;
    copy.target = -1;
    if (close(target) != 0) stop_copy(copy, io_error_from_errno(errno));
    close(copy.source);
}
