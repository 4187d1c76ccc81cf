#include "banktext/bank_files.h"

#include <algorithm>

#include "bank/question_bank.h"
#include "console/errors.h"
#include "banktext/failure_texts.h"
#include "platform/platform.h"

namespace {

constexpr const char* TOO_MANY_RECORDS = "are mai multe înregistrări decât pot fi numerotate";

// What a name stands for when it is no regular file.
std::string_view not_a_file(const FileStatus& status) {
    switch (status.kind) {
    case FileKind::FOLDER: return "este un dosar, nu un fișier";
    case FileKind::FIFO: return "este un FIFO, nu un fișier";
    case FileKind::DEVICE: return "este un dispozitiv, nu un fișier";
    default: return "nu este un fișier obișnuit";
    }
}

// A name that stands for something other than a regular file is reported and never
// opened: opening a FIFO would wait for a writer.
bool special_file(const std::string& name, std::string_view what) {
    FileStatus status{};
    if (file_status(resolve_file_name(name), status) != 0 || !status.exists || status.kind == FileKind::REGULAR)
        return false;
    report_failure(what, name, not_a_file(status));
    return true;
}

// The file that the bank's name leads to: the name itself, or the end of its links.
bool bank_target(const std::string& name, std::string& target) {
    target = resolve_file_name(name);
    FileStatus status{};
    if (file_status(target, status) != 0 || !status.link) return true;
    if (uint16_t number = final_name(target, target)) {
        report_failure("nu pot scrie banca", target,
                       number == RUN_ERROR_FILE_NOT_FOUND ? "este o legătură care nu duce la niciun fișier"
                                                      : failure_text(number));
        return false;
    }
    return true;
}

// The records after the bank's position, up to a block's worth, in one read. A block that
// cannot be read whole is left to be read a record at a time, so that a failure names
// the record it always did.
void read_block(ExportBank& bank) {
    constexpr int32_t BLOCK_RECORDS = 128;
    auto record_bytes = static_cast<std::size_t>(bank.file.record_bytes);
    int32_t count = std::min(BLOCK_RECORDS, bank.records - bank.file.position);
    bank.block.resize(count > 0 ? static_cast<std::size_t>(count) * record_bytes : 0);
    bank.block_at = 0;
    std::size_t got = 0;
    if (count <= 0 ||
        read_at(bank.file.handle, static_cast<int64_t>(bank.file.position) * static_cast<int64_t>(record_bytes),
                bank.block.data(), bank.block.size(), got) != 0 ||
        got < bank.block.size()) {
        bank.block.clear();
        return;
    }
    seek_record(bank.file, bank.file.position + count);
}

}  // namespace

bool open_text_input(const std::string& name, PlatformFile& file) {
    if (name == "-") {
        file = standard_input_file();
        return true;
    }
    if (special_file(name, "nu pot citi textul")) return false;
    uint16_t number = open_file(name, FileAccess::READ, FileCreation::EXISTING, file);
    if (number != 0) report_failure("nu pot deschide textul", name, failure_text(number));
    return number == 0;
}

bool text_input_read(const std::string& name, const TextInput& input, PlatformFile& file) {
    if (name != "-") close_file(file);
    uint16_t number = input.failure();
    if (number == 0) return true;
    if (name == "-")
        report_failure("nu pot citi", "intrarea standard", failure_text(number));
    else
        report_failure("nu pot deschide textul", name, failure_text(number));
    return false;
}

bool open_export_bank(const std::string& name, const BankLayout& layout, ExportBank& bank) {
    if (special_file(name, "nu pot citi banca")) return false;
    open_bank(bank.file, name, layout.record_bytes, BankAccess::READ_ONLY);
    if (uint16_t number = bank.errors.take()) {
        report_failure("nu pot deschide banca", name,
                       number == RUN_ERROR_SEEK ? TOO_MANY_RECORDS : failure_text(number));
        return false;
    }
    FileStatus status{};
    file_status(bank.file.handle, status);
    bank.file_bytes = status.size;
    bank.records = count_records(bank.file);
    if (uint16_t number = bank.errors.take()) {
        close_export_bank(bank);
        report_failure("nu pot citi banca", name, failure_text(number));
        return false;
    }
    return true;
}

bool read_export_record(ExportBank& bank, const std::string& name, std::string& record) {
    auto record_bytes = static_cast<std::size_t>(bank.file.record_bytes);
    if (bank.block_at >= bank.block.size()) read_block(bank);
    if (bank.block_at < bank.block.size()) {
        record.assign(bank.block, bank.block_at, record_bytes);
        bank.block_at += record_bytes;
        return true;
    }
    record.resize(record_bytes);
    read_record(bank.file, record.data());
    uint16_t number = bank.errors.take();
    if (number == 0) return true;
    close_export_bank(bank);
    report_failure("nu pot citi banca", name, failure_text(number));
    return false;
}

void close_export_bank(ExportBank& bank) {
    if (!bank.file.open) return;
    close_bank(bank.file);
    bank.errors.take();  // the bank was only read: nothing of it can be lost at its close
}

bool replace_bank(const std::string& name, const ImportedBank& bank) {
    std::string target;
    if (!bank_target(name, target)) return false;
    FileStatus old_bank{};
    if (uint16_t number = file_status(target, old_bank)) {
        report_failure("nu pot scrie banca", target, failure_text(number));
        return false;
    }
    if (old_bank.exists && old_bank.kind != FileKind::REGULAR) {
        report_failure("nu pot scrie banca", target, not_a_file(old_bank));
        return false;
    }
    if (old_bank.exists && old_bank.read_only) {
        report_failure("nu pot scrie banca", target, "este protejată la scriere");
        return false;
    }
    // The old bank's lock, held over the replace: an editor writing it meanwhile would
    // write into the file put aside.
    PlatformFile hold = NO_FILE;
    if (old_bank.exists && hold_for_replace(target, hold) != 0) {
        report_failure("nu pot scrie banca", target, "este folosită acum de alt program (un editor); încercați din nou");
        return false;
    }
    ReplaceStep failed = ReplaceStep::NONE;
    uint16_t number = replace_file(target, bank.records, &failed);
    release_replace_hold(hold);
    if (number == 0) return true;
    if (failed == ReplaceStep::CREATE)
        report_failure("nu pot crea fișierul temporar în dosarul", folder_of(target), failure_text(number));
    else
        report_failure("nu pot scrie banca", target, failure_text(number));
    return false;
}
