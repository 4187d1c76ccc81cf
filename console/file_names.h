#pragma once
// Files opened by names matched without regard to case, and files held open beforehand.
#include <string>
#include <string_view>

#include "console/name_match.h"

// Opens the file found by resolve_file_name with open(2) flags (created with mode 0666
// less the umask under O_CREAT). On failure sets io_error to the number of the
// operating system's error and returns -1. A file with no write permission bit is
// refused for writing (5), also to the administrator. Only a regular file is opened:
// a folder, FIFO or device is refused (5) without waiting.
int open_named_file(std::string_view name, int flags);

// Files opened beforehand with rights that the program has since given up (the quiz in
// an exam folder holds its bank, log and journal so). An open_named_file of the same
// name, as given, then gets a duplicate of the held descriptor instead of an open by
// name: refused (5) when it asks to write a file held for reading only, cut to length 0
// under O_TRUNC, found existing under O_CREAT. The holder owns `descriptor` from now on.
void hold_open_file(std::string_view name, int descriptor, int access);
// Closes every held file, once the program needs them no longer.
void release_held_files();
