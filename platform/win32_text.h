#pragma once
// Names and texts between the program's bytes and Windows' UTF-16: UTF-8 when the bytes
// are valid UTF-8, else the system's ANSI code page (a name typed on the command line).
#include <string>
#include <string_view>

std::wstring wide_text(std::string_view text);
std::string narrow_text(std::wstring_view text);  // UTF-8
