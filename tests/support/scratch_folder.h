#pragma once
// A fresh temporary folder that a unit test works in as its current folder, removed
// with everything in it when the test ends.
#include <string>

struct ScratchFolder {
    std::string path;        // the folder, while entered
    std::string previous;    // the current folder before it
    std::string small_disk;  // a small file system mounted inside it, while mounted
};

// Makes a new folder named after `prefix` and changes into it; false when it cannot.
bool enter_scratch_folder(ScratchFolder& scratch, const std::string& prefix);
// Mounts a tmpfs of `bytes` on a subfolder and makes it the current folder, so that a
// write past it meets a really full disk. False (the test should skip) when the
// process may not mount.
bool enter_small_disk(ScratchFolder& scratch, int bytes);
// Changes back, unmounts the small disk if any, and removes the folder.
void leave_scratch_folder(ScratchFolder& scratch);
