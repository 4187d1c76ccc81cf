#pragma once
// Bank records to a text format, the same checks for every format: each text as UTF-8
// (a length byte over its field taken as the field), and a warning for each record that
// would not read back as it is stored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "banktext/bank_layout.h"
#include "banktext/imported_bank.h"
#include "banktext/text_format.h"

using RecordTexts = std::array<std::string, TEXTS_PER_RECORD>;  // UTF-8: question, correct, two others

struct ExportStyle {
    char csv_separator;    // ';' or ','
    std::string category;  // the category a platform files the questions under
};

struct FormatWriter {
    std::string (*head)(const ExportStyle& style);
    std::string (*block)(const RecordTexts& texts, const ExportStyle& style);
    std::string_view between;  // between two blocks
    std::string (*tail)(const ExportStyle& style);
    ImportedBank (*read)(std::string_view text, const BankLayout& layout, const ImportOptions& options);
    // Whether the reader takes each of these texts (none empty, none with a blank at an
    // end) out of its block as it went in, by the format's own rules for its characters;
    // null where every block must be read back.
    bool (*passes_through)(const RecordTexts& texts, const ExportStyle& style);
};

const FormatWriter& format_writer(TextFormat format);

// Which blocks the check reads back through the format's reader: those whose texts the
// format could change, or every one. Both give the same warnings.
enum class ReadBack : uint8_t { WHERE_THE_FORMAT_COULD_CHANGE_A_TEXT, EVERY_BLOCK };

// The records of one bank in one format, in turn.
class RecordExporter {
public:
    RecordExporter(TextFormat format, const ExportStyle& style, const BankLayout& layout,
                   ReadBack read_back = ReadBack::WHERE_THE_FORMAT_COULD_CHANGE_A_TEXT);
    const std::string& head() const { return head_; }
    std::string_view between() const { return writer_->between; }
    const std::string& tail() const { return tail_; }
    // One record's block; `number` is its 1-based record number, as the warnings name it.
    std::string block(std::string_view record, int32_t number, std::vector<std::string>& warnings) const;
    // Whether the reader would take the record back as it is stored, told without reading
    // its block back; false where only the reader can tell.
    bool reads_back_as_stored(std::string_view record) const;

private:
    RecordTexts texts_of(std::string_view record, int32_t number, std::vector<std::string>& warnings) const;
    bool reads_back_as_stored(std::string_view record, const RecordTexts& texts) const;
    void check_by_reading_back(std::string_view record, const std::string& block, int32_t number,
                               std::vector<std::string>& warnings) const;

    const FormatWriter* writer_;
    ExportStyle style_;
    const BankLayout* layout_;
    std::string head_;
    std::string tail_;
    bool reads_back_alike_;  // the format's head and tail read back with a block of plain texts
    std::array<bool, 256> round_trip_;  // a stored byte's character is stored as that byte again
};

// Every whole record of `records`, head to tail.
std::string export_records(TextFormat format, const ExportStyle& style, std::string_view records,
                           const BankLayout& layout, std::vector<std::string>& warnings);
