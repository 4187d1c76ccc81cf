#pragma once
// Descriptors 0, 1 and 2 open before any file is: a program started with one of them
// closed would otherwise be handed a file it opens under that number, and read a bank
// as keys or write the terminal's bytes into a log.
void open_standard_descriptors();
