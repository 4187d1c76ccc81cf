#pragma once
// A really full disk for the tests: a tmpfs of a few bytes mounted on a folder. Only
// the administrator on Linux may mount; elsewhere the tests that need one skip.
#include <string>

bool mount_small_disk(const std::string& folder, int bytes);
void unmount_small_disk(const std::string& folder);
