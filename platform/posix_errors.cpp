// The operating system's errno values as the program's numbers: the one table.
#include <cerrno>

#include "platform/platform.h"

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

}  // namespace

uint16_t error_number_of(int system_error) {
    for (const ErrorMapping& m : ERROR_TABLE)
        if (m.error_number == system_error) return m.number;
    return ERROR_GENERAL_FAILURE;
}
