#pragma once
// Names matched without regard to case, as on the system's original file system.
#include <string>
#include <string_view>

// The name to hand to the operating system: `name` itself when an entry has exactly
// that name, else the first entry (in byte order) equal to it without regard to ASCII
// case, else `name` as given. A directory part, if any, is kept and not matched.
std::string resolve_file_name(std::string_view name);
