#pragma once
// Names matched without regard to case, as on the system's original file system. Needs
// neither a device nor the error slot, so the teacher's tools use it alone.
#include <dirent.h>

#include <string>
#include <string_view>

// Equal but for the case of ASCII letters.
bool same_without_case(std::string_view a, std::string_view b);

// The name to hand to the operating system: `name` itself when an entry has exactly
// that name, else the first entry (in byte order) equal to it without regard to ASCII
// case, else `name` as given. A directory part, if any, is kept and not matched.
std::string resolve_file_name(std::string_view name);

// The first entry of `folder` (in byte order) equal to `base` without regard to ASCII
// case; empty when there is none. Reads the folder to its end.
std::string entry_without_case(DIR* folder, std::string_view base);
