#pragma once
// Names matched without regard to case, as on the system's original file system.
#include <string>
#include <string_view>

// The name to hand to the operating system: `name` itself when an entry has exactly
// that name, else the first entry (in byte order) equal to it without regard to ASCII
// case, else `name` as given. A directory part, if any, is kept and not matched.
std::string resolve_file_name(std::string_view name);

// Opens the file found by resolve_file_name with open(2) flags (created with mode 0666
// less the umask under O_CREAT). On failure sets io_error to the number of the
// operating system's error and returns -1. A file with no write permission bit is
// refused for writing (5), also to the administrator. Only a regular file is opened:
// a folder, FIFO or device is refused (5) without waiting.
int open_named_file(std::string_view name, int flags);
