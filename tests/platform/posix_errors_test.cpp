// The errno table: one line a case.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/platform.h"

TEST(PosixErrors, EachErrnoHasTheProgramsNumber) {
    struct Case {
        int error_number;
        uint16_t number;
    };
    const Case cases[] = {
        {ENOENT, 2},     {ENOTDIR, 3},     {EMFILE, 4},  {ENFILE, 4},   {EACCES, 5},  {EROFS, 5},
        {EISDIR, 5},     {EBADF, 103},     {ENOSPC, 101}, {EFBIG, 101},  {EDQUOT, 101}, {ENXIO, 151},
        {ENOMEDIUM, 152}, {ESPIPE, 156},   {EIO, 162},
        {EINVAL, 156},  // a position or length the file cannot have
        {EOVERFLOW, 156}, {ENOTEMPTY, 5}, {EEXIST, 5}, {EAGAIN, 152},
        {ENOMEM, 162}, {300, 162}, {0, 162},  // any other code is a general failure
    };
    for (const Case& c : cases) EXPECT_EQ(error_number_of(c.error_number), c.number) << "errno " << c.error_number;
}
