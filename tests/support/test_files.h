#pragma once
// Whole files read and written by the tests, as bytes.
#include <string>
#include <string_view>

std::string read_file(const std::string& path);  // empty when missing
void write_file(const std::string& path, std::string_view bytes);
bool file_exists(const std::string& path);
