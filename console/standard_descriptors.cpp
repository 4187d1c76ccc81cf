#include "console/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/system_calls.h"

void open_standard_descriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
        // The lowest free number is the one that is closed: those below it are open.
        int opened = open_file("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        // Without them nothing can be shown or reported; no file may be opened either.
        if (opened != descriptor) std::_Exit(255);
    }
}
