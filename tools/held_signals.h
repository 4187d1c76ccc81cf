#pragma once
// The signals that would end a tool between creating a temporary file and renaming or
// removing it, held back so that no half-written file is left in the folder; one that
// arrives meanwhile ends the program once the folder is clean. A file size limit fails
// the write instead of ending the program at once.
#include <signal.h>

struct HeldSignals {
    sigset_t before;
    struct sigaction file_size_action;
};

HeldSignals hold_signals();
void release_signals(const HeldSignals& state);
