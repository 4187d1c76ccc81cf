#pragma once
// The files quizresults reads and the files it writes. Names are matched without
// regard to case, as the quiz matches them.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "quizresults/results_report.h"
#include "results/journal_read.h"

// Every *.prn (of any case) in `folder`, in byte order, each with the folder in front
// (none for ".").
std::vector<std::string> logs_in_folder(const std::string& folder);
bool is_folder(const std::string& path);

// The whole of a regular file; false with the reason in words when it cannot be read.
bool read_report_input(const std::string& path, std::string& bytes, std::string& reason);
// A regular file handed to `read` as a source of its bytes, a piece at a time, so that
// a year's journal is never held whole; false with the reason in words when it cannot
// be read.
bool read_report_pieces(const std::string& path, const std::function<uint16_t(const ByteSource&)>& read,
                        std::string& reason);

// A name in the folder of `beside` (the log), found without regard to case.
std::string name_beside(const std::string& beside, const std::string& name);
bool file_present(const std::string& path);

// A file opened for reading; false with the reason in words.
bool open_report_input(const std::string& path, PlatformFile& file, std::string& reason);
// The texts of record `record` (from 1) of a standard bank open for reading, UTF-8: [0]
// its question, [a] stored answer a; empty ones when the record is past the bank's end; false with the reason in words when the bank
// cannot be read.
bool read_bank_record_texts(PlatformFile bank, int record, std::array<std::string, 4>& texts, std::string& reason);

// Writes the text that `make` hands over in pieces to a temporary file beside `path`,
// puts it on the disk and renames it over `path`; false with the reason in words.
bool write_report_output(const std::string& path, const MakePieces& make, std::string& reason);
