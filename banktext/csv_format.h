#pragma once
// Questions typed into a spreadsheet and saved as CSV: a header row that names the
// columns (intrebare/question, corect/correct, gresit1/wrong1, gresit2/wrong2, in either
// language and any order; gresit3 and on are more wrong answers), one question a row,
// fields parted by ";" or ",", quoted as RFC 4180 quotes them.
#include <string_view>

#include "banktext/imported_bank.h"
#include "banktext/text_input.h"
#include "banktext/record_export.h"

ImportedBank read_csv(std::string_view bytes, const BankLayout& layout, const ImportOptions& options = {});
// The same, the text read whole from `input`.
ImportedBank read_csv(TextInput& input, const BankLayout& layout, const ImportOptions& options = {});

// UTF-8 with a byte order mark and CR LF, which the office suites open as they are.
extern const FormatWriter CSV_WRITER;
