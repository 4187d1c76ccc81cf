#pragma once
// The quiz's program group when it is installed set-group-ID for an exam folder. The
// rules, and every call that changes or reads the process's groups, are in
// exam_group_posix.cpp. Windows has no such install: there the quiz never holds a group.
#include <string_view>

#include "platform/platform.h"

// At start-up, before anything else. 0, or the error number of a change of group that
// failed (the program must stop then).
uint16_t exam_group_start();

// Opens `name` in the exam folder with the program's group, for reading or for reading
// and writing: a regular file of that group on the folder's device, never through a
// symbolic link, never created. NO_FILE when the program holds no group (not
// set-group-ID, not in an exam folder, or the group already given up) or when a check
// fails.
PlatformFile exam_group_open(std::string_view name, FileAccess access);

// Gives the group up for good. 0, or the error number (the program must stop then).
uint16_t exam_group_end();
