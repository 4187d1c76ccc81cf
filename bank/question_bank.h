#pragma once
// A question bank: a headerless file of fixed-size records, read and written one record
// at a time, unbuffered. Every operation reports through the error slot it is bound to.
#include <cstdint>
#include <string_view>

#include "console/error_slot.h"
#include "platform/platform.h"

// The most records a bank may hold: every record number, 1 to this, fits 32 bits. A
// larger bank is refused when it is opened or counted (RUN_ERROR_SEEK), and no record is
// read or written past it.
inline constexpr int32_t MAX_BANK_RECORDS = INT32_MAX;

enum class BankAccess : uint8_t { READ_WRITE, READ_ONLY };

struct QuestionBank {
    explicit QuestionBank(ErrorSlot& slot) : errors(&slot) {}

    ErrorSlot* errors;    // where its failures go
    bool open = false;
    PlatformFile handle = NO_FILE;  // while open
    int record_bytes = 0;  // 364 or 654, as the program passes it
    int32_t position = 0;  // current record position, from 0; negative reads as past the end
};

void open_bank(QuestionBank& bank, std::string_view name, int record_bytes,
               BankAccess access = BankAccess::READ_WRITE);
void create_bank(QuestionBank& bank, std::string_view name, int record_bytes);
void seek_record(QuestionBank& bank, int32_t position);
void read_record(QuestionBank& bank, void* record);
// Up to `count` records from the position on into `records`, in one read, for a reader
// that takes them in order; the position does not move. Returns how many came whole:
// fewer where the file ends, the record cut short left to read_record, which reports it
// as it would have.
int32_t read_ahead(QuestionBank& bank, void* records, int32_t count);
void write_record(QuestionBank& bank, const void* record);
int32_t count_records(QuestionBank& bank);
int32_t record_position(QuestionBank& bank);
void close_bank(QuestionBank& bank);
