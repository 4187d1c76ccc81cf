#pragma once
// Names that stand for something other than a regular file, as a bank, log or text
// may turn out to be, and a bank too large for its record numbers that takes no disk.
#include <string>
#include <vector>

enum class SpecialFile { FIFO, FOLDER, DEVICE };
inline constexpr SpecialFile SPECIAL_FILES[] = {SpecialFile::FIFO, SpecialFile::FOLDER, SpecialFile::DEVICE};

// For the trace of a test.
inline const char* special_file_kind(SpecialFile kind) {
    switch (kind) {
        case SpecialFile::FIFO: return "a FIFO";
        case SpecialFile::FOLDER: return "a folder";
        case SpecialFile::DEVICE: return "a character device";
    }
    return "";
}
// The kinds that a test can make on this platform (Windows: a folder alone).
std::vector<SpecialFile> special_files_made_here();
bool huge_sparse_files_made_here();
// Makes `name` that thing (a device through a link to /dev/null); false when it cannot.
bool make_special_file(const std::string& name, SpecialFile kind);

// A sparse file of 2 TiB: more records than a record number holds in either layout.
inline constexpr long long HUGE_BANK_BYTES = 2LL << 40;
bool make_huge_sparse_file(const std::string& name);
