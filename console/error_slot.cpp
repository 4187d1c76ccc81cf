// The error slot alone: the tools that report their own failures take numbers from it
// without the run-time stop, and so without a console device.
#include "console/errors.h"

uint16_t io_error;

void set_io_error(uint16_t number) { io_error = number; }

uint16_t io_result() {
    uint16_t number = io_error;
    io_error = 0;
    return number;
}
