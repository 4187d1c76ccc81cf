#pragma once
// The table of held files, shared by the platforms' open_file.
#include "platform/platform.h"

// True when `name` is held: `file` is then a duplicate (or `number` the refusal).
bool open_held_file(std::string_view name, FileAccess access, FileCreation creation, PlatformFile& file,
                    uint16_t& number);
