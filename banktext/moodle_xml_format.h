#pragma once
// The platforms' XML of questions: <quiz> holding <question type="multichoice"> with
// <single>true</single>, the question text and three <answer>s worth 100, 0 and 0;
// categories and other elements passed over.
#include <string_view>

#include "banktext/imported_bank.h"
#include "banktext/text_input.h"
#include "banktext/record_export.h"

ImportedBank read_moodle_xml(std::string_view bytes, const BankLayout& layout, const ImportOptions& options = {});
// The same, the text read whole from `input`.
ImportedBank read_moodle_xml(TextInput& input, const BankLayout& layout, const ImportOptions& options = {});

// One category named after the bank, then each record as a multiple-choice question.
extern const FormatWriter MOODLE_XML_WRITER;
