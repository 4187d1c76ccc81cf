#pragma once
// The operating system's file calls as the layer uses them: a call that a signal
// interrupts (EINTR) is made again, and that is the only retry. Each returns what the
// call returns, -1 with errno set on failure.
#include <sys/types.h>

#include <cstddef>

int open_file(const char* path, int flags, mode_t mode = 0666);
// Reads until `count` bytes are in or the file ends; the number read.
ssize_t read_fully(int handle, void* bytes, std::size_t count, off_t offset);
// Writes until `count` bytes are out or the file takes no more; the number written.
ssize_t write_fully(int handle, const void* bytes, std::size_t count, off_t offset);
// The same at the handle's own position.
ssize_t write_fully(int handle, const void* bytes, std::size_t count);
// One read at the handle's position: what it gives, 0 at the end.
ssize_t read_some(int handle, void* bytes, std::size_t count);
int sync_file(int handle);
int cut_file(int handle, off_t length);
// An interrupted close has closed the handle all the same on this system, so it is
// never made again and counts as done.
int close_file(int handle);
