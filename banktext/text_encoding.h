#pragma once
// The encoding of a text that another program saved: UTF-8 or UTF-16 by its byte order
// mark, else UTF-8 when the bytes are valid UTF-8, else the Windows code page 1250 of
// central Europe, in which the spreadsheets of Romanian offices save.
#include <cstdint>
#include <string>
#include <string_view>

#include "banktext/text_input.h"

enum class FoundEncoding : uint8_t { UTF8, UTF8_MARKED, UTF16, CODE_PAGE_1250 };

// The encoding of the text, read through to its end (UTF-8 needs every byte seen).
FoundEncoding encoding_of(TextInput& input);

// The text in UTF-8, without its byte order mark: a part of `bytes` when they are UTF-8
// already, else `converted`, which holds them converted.
std::string_view utf8_text(std::string_view bytes, FoundEncoding& found, std::string& converted);
