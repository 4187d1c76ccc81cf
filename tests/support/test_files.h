#pragma once
// Whole files read and written by the tests, as bytes.
#include <string>
#include <string_view>

std::string read_file(const std::string& path);  // empty when missing
void write_file(const std::string& path, std::string_view bytes);
bool file_exists(const std::string& path);
// Removes a file or a folder with all in it, read-only files too (Windows removes none
// of those as they are).
void remove_path(const std::string& path);
