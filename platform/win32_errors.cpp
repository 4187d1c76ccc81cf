// Windows error codes as the program's numbers: the one table; any other code is a
// general failure of the device. The first codes are the system's original numbers
// already (2 file not found, 3 path not found, 4 too many open files, 5 access denied);
// the device faults keep their order from write-protect on.
#include "platform/platform.h"  // before windows.h, whose macros share four of its names

#include <windows.h>

namespace {

constexpr DWORD DISK_QUOTA_EXCEEDED = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, absent from MinGW's headers

struct ErrorMapping {
    DWORD code;
    uint16_t number;
};
constexpr ErrorMapping ERROR_TABLE[] = {
    // Windows' own codes 2 to 5 under the same names (its macros): the same numbers here.
    {ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND},
    {ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND},
    {ERROR_TOO_MANY_OPEN_FILES, ERROR_TOO_MANY_OPEN_FILES},
    {ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
    {ERROR_INVALID_HANDLE, ERROR_FILE_NOT_OPEN},
    {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED},
    {ERROR_LOCK_VIOLATION, ERROR_ACCESS_DENIED},
    {ERROR_FILE_EXISTS, ERROR_ACCESS_DENIED},
    {ERROR_ALREADY_EXISTS, ERROR_ACCESS_DENIED},
    {ERROR_CURRENT_DIRECTORY, ERROR_ACCESS_DENIED},
    {ERROR_HANDLE_EOF, ERROR_DISK_READ},
    {ERROR_HANDLE_DISK_FULL, ERROR_DISK_WRITE},
    {ERROR_DISK_FULL, ERROR_DISK_WRITE},
    {DISK_QUOTA_EXCEEDED, ERROR_DISK_WRITE},
    {ERROR_FILE_TOO_LARGE, ERROR_DISK_WRITE},
    {ERROR_INVALID_NAME, ERROR_PATH_NOT_FOUND},
    {ERROR_BAD_PATHNAME, ERROR_PATH_NOT_FOUND},
    {ERROR_DIRECTORY, ERROR_PATH_NOT_FOUND},
    {ERROR_FILENAME_EXCED_RANGE, ERROR_PATH_NOT_FOUND},
    {ERROR_WRITE_PROTECT, ERROR_DEVICE_FAULT},         // disk write-protected
    {ERROR_INVALID_DRIVE, ERROR_DEVICE_FAULT + 1},     // no such drive
    {ERROR_BAD_UNIT, ERROR_DEVICE_FAULT + 1},
    {ERROR_NOT_READY, ERROR_DEVICE_FAULT + 2},          // drive not ready
    {ERROR_BAD_COMMAND, ERROR_DEVICE_FAULT + 3},
    {ERROR_CRC, ERROR_DEVICE_FAULT + 4},
    {ERROR_BAD_LENGTH, ERROR_DEVICE_FAULT + 5},
    {ERROR_SEEK, ERROR_DEVICE_FAULT + 6},
    {26, ERROR_DEVICE_FAULT + 7},                      // a disk of an unknown format
    {ERROR_SECTOR_NOT_FOUND, ERROR_DEVICE_FAULT + 8},
    {ERROR_OUT_OF_PAPER, ERROR_DEVICE_FAULT + 9},
    {ERROR_WRITE_FAULT, ERROR_DEVICE_FAULT + 10},
    {ERROR_READ_FAULT, ERROR_DEVICE_FAULT + 11},
    {ERROR_GEN_FAILURE, ERROR_GENERAL_FAILURE},
    {ERROR_IO_DEVICE, ERROR_GENERAL_FAILURE},
};

}  // namespace

uint16_t error_number_of(int system_error) {
    auto code = static_cast<DWORD>(system_error);
    for (const ErrorMapping& m : ERROR_TABLE)
        if (m.code == code) return m.number;
    return ERROR_GENERAL_FAILURE;
}
