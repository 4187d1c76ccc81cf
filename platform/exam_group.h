#pragma once
// The quiz's program group when it is installed set-group-ID for an exam folder. The
// rules, and every call that changes or reads the process's groups, are in
// exam_group_posix.cpp.
#include <string_view>

// At start-up, before anything else. 0, or the operating system's error of a change of
// group that failed (the program must stop then).
int exam_group_start();

// Opens `name` in the exam folder with the program's group, for reading (O_RDONLY) or
// for reading and writing (O_RDWR): a regular file of that group on the folder's
// device, never through a symbolic link, never created. -1 when the program holds no
// group (not set-group-ID, not in an exam folder, or the group already given up) or
// when a check fails.
int exam_group_open(std::string_view name, int access);

// Gives the group up for good. 0, or the operating system's error (the program must
// stop then).
int exam_group_end();
