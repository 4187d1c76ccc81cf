// Windows has no set-group-ID install: the quiz never holds a group there and runs
// with the user's own rights.
#include "platform/exam_group.h"

uint16_t exam_group_start() { return 0; }

PlatformFile exam_group_open(std::string_view, FileAccess) { return NO_FILE; }

uint16_t exam_group_end() { return 0; }
