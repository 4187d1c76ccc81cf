#pragma once
// A figure with a fixed number of decimals written straight into room made for it, with
// the same digits as decimal_text: a bank's thousands of question rows each show seven
// such figures, and a formatted print costs more than the rest of the row.
#include <cstddef>

constexpr std::size_t MOST_DECIMAL_BYTES = 31;  // decimal_text keeps no more

// `decimals` from 0 to 2; writes at most MOST_DECIMAL_BYTES and returns the end.
char* put_decimals(char* into, double value, int decimals);
