#include "bank/question_bank.h"

#include <algorithm>

namespace {

bool require_open(const QuestionBank& bank) {
    if (!bank.open) bank.errors->set(RUN_ERROR_FILE_NOT_OPEN);
    return bank.open;
}

// The number of whole records in the file, in 64 bits; -1 with the failure in the slot when the
// size cannot be taken or the count does not fit a record number.
int64_t whole_records(const QuestionBank& bank) {
    FileStatus status{};
    if (uint16_t number = file_status(bank.handle, status)) {
        bank.errors->set(number);
        return -1;
    }
    int64_t count = status.size / bank.record_bytes;
    if (count > MAX_BANK_RECORDS) {
        bank.errors->set(RUN_ERROR_SEEK);
        return -1;
    }
    return count;
}

void open_with(QuestionBank& bank, std::string_view name, int record_bytes, FileAccess access, FileCreation creation) {
    if (bank.open) close_bank(bank);
    bank.record_bytes = record_bytes;
    bank.position = 0;
    uint16_t number = open_file(name, access, creation, bank.handle);
    if (number != 0) bank.errors->set(number);
    bank.open = number == 0;
    // A bank too large for its record numbers is refused at once, by every program alike.
    if (bank.open && whole_records(bank) < 0) {
        close_file(bank.handle);
        bank.open = false;
    }
}

// A position that the next record would carry past the last record number.
bool position_in_range(const QuestionBank& bank) {
    if (bank.position < MAX_BANK_RECORDS) return true;
    bank.errors->set(RUN_ERROR_SEEK);
    return false;
}

// A transfer of `moved` bytes: the operating system's error, or `short_error` when less
// than a record moved (a short read is no record, a short write a full disk).
bool whole_record(const QuestionBank& bank, uint16_t number, std::size_t moved, uint16_t short_error) {
    auto record_bytes = static_cast<std::size_t>(bank.record_bytes);
    if (number != 0)
        bank.errors->set(number);
    else if (moved < record_bytes)
        bank.errors->set(short_error);
    return number == 0 && moved == record_bytes;
}

int64_t byte_offset(const QuestionBank& bank) { return static_cast<int64_t>(bank.position) * bank.record_bytes; }

}  // namespace

void open_bank(QuestionBank& bank, std::string_view name, int record_bytes, BankAccess access) {
    open_with(bank, name, record_bytes, access == BankAccess::READ_ONLY ? FileAccess::READ : FileAccess::READ_WRITE,
              FileCreation::EXISTING);
}

void create_bank(QuestionBank& bank, std::string_view name, int record_bytes) {
    open_with(bank, name, record_bytes, FileAccess::READ_WRITE, FileCreation::CREATE_EMPTY);
}

void seek_record(QuestionBank& bank, int32_t position) {
    if (require_open(bank)) bank.position = position;
}

void read_record(QuestionBank& bank, void* record) {
    if (!require_open(bank)) return;
    // A negative position lies past the end, like any position without a whole record;
    // so does the one past the last record number, whatever the file holds there.
    if (bank.position < 0 || bank.position == MAX_BANK_RECORDS) {
        bank.errors->set(RUN_ERROR_DISK_READ);
        return;
    }
    std::size_t got = 0;
    uint16_t number = read_at(bank.handle, byte_offset(bank), record, static_cast<std::size_t>(bank.record_bytes), got);
    if (whole_record(bank, number, got, RUN_ERROR_DISK_READ)) ++bank.position;
}

int32_t read_ahead(QuestionBank& bank, void* records, int32_t count) {
    if (!require_open(bank)) return 0;
    // No record lies at a negative position, nor past the last record number.
    if (bank.position < 0 || count <= 0) return 0;
    count = std::min(count, MAX_BANK_RECORDS - bank.position);
    const auto record_bytes = static_cast<std::size_t>(bank.record_bytes);
    const std::size_t bytes = record_bytes * static_cast<std::size_t>(count);
    std::size_t got = 0;
    uint16_t number = read_at(bank.handle, byte_offset(bank), records, bytes, got);
    if (number != 0) {
        bank.errors->set(number);
        return 0;
    }
    return static_cast<int32_t>(got / record_bytes);
}

void write_record(QuestionBank& bank, const void* record) {
    if (!require_open(bank)) return;
    if (bank.position < 0) {
        bank.errors->set(RUN_ERROR_SEEK);
        return;
    }
    if (!position_in_range(bank)) return;
    std::size_t put = 0;
    uint16_t number = write_at(bank.handle, byte_offset(bank), record, static_cast<std::size_t>(bank.record_bytes), put);
    if (whole_record(bank, number, put, RUN_ERROR_DISK_WRITE)) ++bank.position;
}

int32_t count_records(QuestionBank& bank) {
    if (!require_open(bank)) return 0;
    int64_t count = whole_records(bank);
    return count < 0 ? 0 : static_cast<int32_t>(count);
}

int32_t record_position(QuestionBank& bank) {
    if (!require_open(bank)) return 0;
    return bank.position;
}

void close_bank(QuestionBank& bank) {
    if (!require_open(bank)) return;
    if (uint16_t number = close_file(bank.handle)) bank.errors->set(number);
    bank.open = false;
}
