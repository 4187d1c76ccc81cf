#pragma once
// What the platforms' whole-file writes and replaces do alike; each platform adds only
// its own care (permissions, signals held back) around these.
#include <functional>

#include "platform/platform.h"

// All of `bytes` at the file's position: a file that takes only part is full (101).
uint16_t write_everything(PlatformFile file, std::string_view bytes);

// A new file beside `target`, given the platform's own care by `prepare` (the old file's
// permissions), filled with the pieces of `make`, put on the disk and renamed over
// `target`, and the rename put on the disk. A failure removes the new file again and
// tells in `failed` whether it could not be made at all (CREATE) or not be filled and
// put in place (WRITE).
uint16_t replace_through_new_file(std::string_view target, const MakePieces& make, ReplaceStep& failed,
                                  const std::function<uint16_t(PlatformFile)>& prepare);
