#pragma once
// Bank records to Aiken text: the stored first answer (the correct one) as option A with
// "ANSWER: A", the others as B and C in their stored order; one blank line between
// blocks, LF line ends, UTF-8.
#include <string>
#include <string_view>
#include <vector>

#include "tools/bank_layout.h"

// `records` holds whole records of `layout` only. Each text that does not go out as
// stored, or whose block would not import back, adds a warning naming its record.
std::string write_aiken(std::string_view records, const BankLayout& layout, std::vector<std::string>& warnings);
