#pragma once
// A fresh temporary folder that a unit test works in as its current folder, removed
// with everything in it when the test ends.
#include <string>

struct ScratchFolder {
    std::string path;      // the folder, while entered
    std::string previous;  // the current folder before it
};

// Makes a new folder named after `prefix` and changes into it; false when it cannot.
bool enter_scratch_folder(ScratchFolder& scratch, const std::string& prefix);
// Changes back and removes the folder.
void leave_scratch_folder(ScratchFolder& scratch);
