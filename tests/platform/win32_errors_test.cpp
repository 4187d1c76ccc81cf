// The Windows error table: one line a case.
#include "platform/platform.h"  // before windows.h

#include <gtest/gtest.h>
#include <windows.h>

TEST(Win32Errors, EachErrorCodeHasTheProgramsNumber) {
    struct Case {
        DWORD code;
        uint16_t number;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, 2},     {ERROR_PATH_NOT_FOUND, 3},    {ERROR_TOO_MANY_OPEN_FILES, 4},
        {ERROR_ACCESS_DENIED, 5},      {ERROR_SHARING_VIOLATION, 5}, {ERROR_INVALID_HANDLE, 103},
        {ERROR_HANDLE_EOF, 100},       {ERROR_DISK_FULL, 101},       {ERROR_HANDLE_DISK_FULL, 101},
        {ERROR_INVALID_NAME, 3},       {ERROR_NOT_READY, 152},       {ERROR_SEEK, 156},
        {ERROR_SECTOR_NOT_FOUND, 158}, {ERROR_WRITE_FAULT, 160},     {ERROR_READ_FAULT, 161},
        {ERROR_GEN_FAILURE, 162},
        {ERROR_INVALID_DRIVE, 151},    {ERROR_WRITE_PROTECT, 150},
        {ERROR_NOT_ENOUGH_MEMORY, 162},  // any other code is a general failure
        {ERROR_USER_MAPPED_FILE, 162},
    };
    for (const Case& c : cases) EXPECT_EQ(error_number_of(static_cast<int>(c.code)), c.number) << "code " << c.code;
}
