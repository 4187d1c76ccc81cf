#include "console/errors.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "console/device.h"
#include "console/screen.h"
#include "console/text_stream.h"

uint16_t io_error;

namespace {

// The operating system's errors by the number that means the same here; any other is
// a general failure of the device.
struct ErrorMapping {
    int error_number;
    uint16_t number;
};
constexpr ErrorMapping ERROR_TABLE[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {ENAMETOOLONG, ERROR_PATH_NOT_FOUND},
    {ELOOP, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {ETXTBSY, ERROR_ACCESS_DENIED},
    {EEXIST, ERROR_ACCESS_DENIED},
    {EBUSY, ERROR_ACCESS_DENIED},
    {ENOTEMPTY, ERROR_ACCESS_DENIED},
    {EBADF, ERROR_FILE_NOT_OPEN},
    {ENOSPC, ERROR_DISK_WRITE},
    {EFBIG, ERROR_DISK_WRITE},
    {EDQUOT, ERROR_DISK_WRITE},
    {ENXIO, ERROR_DEVICE_FAULT + 1},       // no such drive
    {ENODEV, ERROR_DEVICE_FAULT + 1},
    {ENOMEDIUM, ERROR_DEVICE_FAULT + 2},   // drive not ready
    {EAGAIN, ERROR_DEVICE_FAULT + 2},
    {EMEDIUMTYPE, ERROR_DEVICE_FAULT + 7}, // media type not recognised
    {ESPIPE, ERROR_SEEK},
    {EINVAL, ERROR_SEEK},      // a position or length the file cannot have
    {EOVERFLOW, ERROR_SEEK},   // a size past what the call can give
    {EIO, ERROR_GENERAL_FAILURE},
};

void close_console_streams() {
    console_input.mode = StreamMode::CLOSED;
    console_output.mode = StreamMode::CLOSED;
}

}  // namespace

void set_io_error(uint16_t number) { io_error = number; }

uint16_t io_error_from_errno(int error_number) {
    for (const ErrorMapping& m : ERROR_TABLE)
        if (m.error_number == error_number) return m.number;
    return ERROR_GENERAL_FAILURE;
}

uint16_t io_result() {
    uint16_t number = io_error;
    io_error = 0;
    return number;
}

void io_check(std::source_location site) {
    if (io_error != 0) runtime_stop(io_error, site);
}

uint32_t error_location(const std::source_location& site) {
    // The file name's hash and the line: the same pair for a check every time.
    uint32_t hash = 2166136261u;
    for (const char* p = site.file_name(); *p != '\0'; ++p) hash = (hash ^ static_cast<uint8_t>(*p)) * 16777619u;
    return ((hash ^ (hash >> 16)) & 0xFFFFu) << 16 | (site.line() & 0xFFFFu);
}

void runtime_stop(int number, std::source_location site) {
    close_console_streams();
    uint32_t location = error_location(site);
    char line[48];
    std::snprintf(line, sizeof line, "Runtime error %03d at %04X:%04X.\r\n", number & 0xFF,
                  static_cast<unsigned>(location >> 16), static_cast<unsigned>(location & 0xFFFF));
    console_show(line);
    device_exit(number & 0xFF);
}

void end_program(int exit_code) {
    close_console_streams();
    device_exit(exit_code & 0xFF);
}
