#pragma once
// The files banktext reads and writes. Each routine reports its own failure on standard
// error and returns false; names are matched without regard to case.
#include <string>

#include "tools/aiken_read.h"
#include "tools/bank_layout.h"

// The whole text of `name`, or of standard input for "-".
bool read_text_input(const std::string& name, std::string& text);

// Every whole record of the bank; `file_bytes` is the file's size, whole records or not.
bool read_bank_records(const std::string& name, const BankLayout& layout, std::string& records,
                       long long& file_bytes);

// Writes the records to a temporary file in the target's folder, puts it on the disk and
// only then renames it over the target, so the target is either the old bank or the new
// one, whole. A write-protected target is refused, as the system refuses to write it.
bool replace_bank(const std::string& name, const BankLayout& layout, const AikenBank& bank);
