#pragma once
// The one scratch folder of every test: a fresh folder under the system's temporary
// folder, removed with everything in it when the test is done with it.
#include <string>

struct ScratchFolder {
    std::string path;        // the folder, while it exists
    std::string previous;    // the current folder before it was entered; empty if never entered
    std::string small_disk;  // a small file system mounted inside it, while mounted
};

// Makes a new folder named after `prefix`; false when it cannot.
bool make_scratch_folder(ScratchFolder& scratch, const std::string& prefix);
// The same, then makes it the current folder.
bool enter_scratch_folder(ScratchFolder& scratch, const std::string& prefix);
// Mounts a tmpfs of `bytes` on a subfolder and makes it the current folder, so that a
// write past it meets a really full disk. False (the test should skip) when the
// process may not mount.
bool enter_small_disk(ScratchFolder& scratch, int bytes);
// Changes back if it was entered, unmounts the small disk if any, and removes the
// folder, also one whose permissions a test took away.
void leave_scratch_folder(ScratchFolder& scratch);
