#pragma once
// The files banktext reads and writes. Each routine reports its own failure on standard
// error and returns false; names are matched without regard to case.
#include <string>

#include "bank/question_bank.h"
#include "banktext/imported_bank.h"
#include "banktext/bank_layout.h"
#include "banktext/text_input.h"

// The text `name` opened to be read in turn, or standard input for "-".
bool open_text_input(const std::string& name, PlatformFile& file);
// Whether the text was read to its end; a failed read is reported. The file is closed.
bool text_input_read(const std::string& name, const TextInput& input, PlatformFile& file);

// A bank read for export one record at a time, so that no bank is held in memory whole.
struct ExportBank {
    ExportBank() = default;
    ExportBank(const ExportBank&) = delete;
    ExportBank& operator=(const ExportBank&) = delete;

    ErrorSlot errors;          // the bank's failures, reported in words
    QuestionBank file{errors};
    long long file_bytes = 0;  // the file's size, whole records or not
    int32_t records = 0;       // whole records
    std::string block;         // records read ahead, from block_at on
    std::size_t block_at = 0;
};

bool open_export_bank(const std::string& name, const BankLayout& layout, ExportBank& bank);
// The next record into `record` (record_bytes long); closes the bank when it fails.
bool read_export_record(ExportBank& bank, const std::string& name, std::string& record);
void close_export_bank(ExportBank& bank);

// Writes the records (whole already) to a temporary file in the target's folder, puts it on the disk and
// only then renames it over the target, so the target is either the old bank or the new
// one, whole. A write-protected target is refused, as the system refuses to write it.
// A target that is a symbolic link is written through: the file it leads to is replaced,
// and the link stays; a link that leads nowhere is refused.
bool replace_bank(const std::string& name, const ImportedBank& bank);
