// What every platform does alike over its own files.
#include "platform/platform.h"

uint16_t read_whole_file(std::string_view name, std::string& bytes) {
    PlatformFile file = NO_FILE;
    if (uint16_t number = open_file(name, FileAccess::READ, FileCreation::EXISTING, file)) return number;
    char chunk[65536];
    uint16_t number = 0;
    for (std::size_t got = sizeof chunk; number == 0 && got == sizeof chunk;) {
        number = read_next(file, chunk, sizeof chunk, got);
        bytes.append(chunk, got);
    }
    close_file(file);
    return number;
}
