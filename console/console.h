#pragma once
// The console and run-time services, all of them.
#include "console/code_page.h"
#include "console/counted_string.h"
#include "console/errors.h"
#include "console/keyboard.h"
#include "console/line_input.h"
#include "console/output.h"
#include "console/random.h"
#include "console/screen.h"
#include "console/text_file.h"
#include "console/text_stream.h"

// Start-up: zeroes the run-time state, prepares the device and opens the console streams.
void console_start();
