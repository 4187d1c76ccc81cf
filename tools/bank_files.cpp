/*
 * Moves texts and banks between files and memory, reporting failures where they occur. For an
 * export, open_export_bank comes first, then read_export_record once per record, then
 * close_export_bank; a failed read closes the bank itself. For an import, replace_bank follows
 * links to the real target, checks that it may be replaced, and has a temporary file written,
 * synced and renamed over it while signals are held. After calls on a bank the outcome is fetched
 * with io_result, and direct system calls are judged by their return value and errno.
 */
#include "tools/bank_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "bank/question_bank.h"
#include "console/errors.h"
#include "console/file_names.h"
#include "console/system_calls.h"
#include "tools/failure_texts.h"
#include "tools/held_signals.h"

namespace {

// Reads everything from an open descriptor; the system's number of the failure, or 0.
uint16_t read_all(int handle, std::string& text) {
    // Chunks are appended, so earlier content of `text` stays, and after a failure it holds what
    // was read until then.
    char chunk[65536];
    for (;;) {
        ssize_t got = read_some(handle, chunk, sizeof chunk);
        if (got == 0) return 0;
        if (got < 0) return io_error_from_errno(errno);
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

constexpr const char* TOO_MANY_RECORDS = "are mai multe înregistrări decât pot fi numerotate";

// What a name stands for when it is no regular file.
std::string_view not_a_file(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "este un dosar, nu un fișier";
    if (S_ISFIFO(status.st_mode)) return "este un FIFO, nu un fișier";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "este un dispozitiv, nu un fișier";
    return "nu este un fișier obișnuit";
}

// A name that stands for something other than a regular file is reported and never
// opened: opening a FIFO would wait for a writer.
bool special_file(const std::string& name, std::string_view what) {
    struct stat status{};
    // A name that stat cannot reach counts as not special: the open that follows meets the failure
    // and reports its cause.
    if (stat(resolve_file_name(name).c_str(), &status) != 0 || S_ISREG(status.st_mode)) return false;
    report_failure(what, name, not_a_file(status));
    return true;
}

std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/bank" lies in "/", where cutting at the slash would leave an empty name; "a/bank" gives
    // "a", and a bare "bank" gives "." above.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new bank gets the old one's permissions, or those of any newly created file.
mode_t new_bank_mode(const struct stat* old_bank) {
    if (old_bank != nullptr) return old_bank->st_mode & 07777;
    // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the new bank gets 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Puts the rename itself on the disk; a folder that cannot be synced changes nothing
// about the result, so a failure here is not reported.
void sync_folder(const std::string& folder) {
    int handle = open_file(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    sync_file(handle);
    close_file(handle);
}

// Writes every record into the created temporary file and puts it on the disk.
uint16_t write_records(const std::string& temporary, const BankLayout& layout, const AikenBank& bank) {
    QuestionBank file{};
    create_bank(file, temporary, layout.record_bytes);
    if (uint16_t number = io_result()) return number;
    auto record_bytes = static_cast<std::size_t>(layout.record_bytes);
    // Steps by whole records; finish_block appends nothing else, so the last step ends exactly at
    // the end of the string.
    for (std::size_t start = 0; start < bank.records.size(); start += record_bytes) {
        write_record(file, bank.records.data() + start);
        if (uint16_t number = io_result()) {
            close_bank(file);
            // The result of the close is fetched and dropped: the failed write is the cause worth
            // reporting.
            io_result();
            return number;
        }
    }
    // The data must reach the disk before the caller renames the file; otherwise a crash could
    // leave the bank's name on incomplete content. The bank is closed even when the sync fails,
    // and the sync's failure is the one returned.
    uint16_t synced = sync_file(file.handle) == 0 ? 0 : io_error_from_errno(errno);
    close_bank(file);
    uint16_t closed = io_result();
    return synced != 0 ? synced : closed;
}

bool write_and_rename(const std::string& target, const struct stat* old_bank, const BankLayout& layout,
                      const AikenBank& bank) {
    // Built from the target's own path because rename cannot cross file systems. mkstemp replaces
    // the six X in place, so `temporary` then holds the real name.
    std::string temporary = target + ".tmp.XXXXXX";
    int handle = mkstemp(temporary.data());
    if (handle < 0) {
        report_failure("nu pot crea fișierul temporar în dosarul", folder_of(target),
                       failure_text(io_error_from_errno(errno)));
        return false;
    }
    // mkstemp creates the file for its owner alone; without this step the renamed bank would lose
    // the permissions of the old one.
    uint16_t number = fchmod(handle, new_bank_mode(old_bank)) == 0 ? 0 : io_error_from_errno(errno);
    // write_records opens the file again by its name, so this descriptor is no longer needed.
    close_file(handle);
    if (number == 0) number = write_records(temporary, layout, bank);
    // Each step runs only if those before it succeeded, and the rename is last: until then the
    // target has not been touched, and a failure costs only the temporary file.
    if (number == 0 && rename(temporary.c_str(), target.c_str()) != 0) number = io_error_from_errno(errno);
    if (number != 0) {
        unlink(temporary.c_str());
        report_failure("nu pot scrie banca", target, failure_text(number));
        return false;
    }
    sync_folder(folder_of(target));
    return true;
}

// The file that the bank's name leads to: the name itself, or the end of its links.
bool bank_target(const std::string& name, std::string& target) {
    target = resolve_file_name(name);
    struct stat link{};
    // A name that does not exist yet is its own target. A link has to be followed, because rename
    // would replace the link and leave the file behind it unchanged.
    if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
    char* end = realpath(target.c_str(), nullptr);
    if (end == nullptr) {
        report_failure("nu pot scrie banca", target,
                       errno == ENOENT ? "este o legătură care nu duce la niciun fișier"
                                       : failure_text(io_error_from_errno(errno)));
        return false;
    }
    target = end;
    // realpath allocates its result when given no buffer, and the caller must free it.
    std::free(end);
    return true;
}

}  // namespace

bool read_text_input(const std::string& name, std::string& text) {
    if (name == "-") {
        // Standard input is neither opened nor closed here, and a pipe is accepted, since
        // special_file is asked only about names.
        uint16_t number = read_all(STDIN_FILENO, text);
        if (number != 0) report_failure("nu pot citi", "intrarea standard", failure_text(number));
        return number == 0;
    }
    if (special_file(name, "nu pot citi textul")) return false;
    int handle = open_named_file(name, O_RDONLY);
    if (uint16_t number = io_result()) {
        report_failure("nu pot deschide textul", name, failure_text(number));
        return false;
    }
    uint16_t number = read_all(handle, text);
    close_file(handle);
    if (number != 0) report_failure("nu pot citi textul", name, failure_text(number));
    return number == 0;
}

bool open_export_bank(const std::string& name, const BankLayout& layout, ExportBank& bank) {
    bank = ExportBank{};
    if (special_file(name, "nu pot citi banca")) return false;
    open_bank(bank.file, name, layout.record_bytes, BankAccess::READ_ONLY);
    if (uint16_t number = io_result()) {
        // A seek error at opening gets its own wording, as the system's text would not tell the
        // user that the bank has too many records.
        report_failure("nu pot deschide banca", name,
                       number == ERROR_SEEK ? TOO_MANY_RECORDS : failure_text(number));
        return false;
    }
    struct stat status{};
    fstat(bank.file.handle, &status);
    // The size in bytes also counts an incomplete record at the end.
    bank.file_bytes = status.st_size;
    bank.records = count_records(bank.file);
    if (uint16_t number = io_result()) {
        // A bank that cannot be counted is closed here, because the caller gets false and is not
        // expected to close it.
        close_export_bank(bank);
        report_failure("nu pot citi banca", name, failure_text(number));
        return false;
    }
    return true;
}

// Reads one record into `record`, resized to the layout's length. A failure closes the bank, so
// the caller must stop reading. The error number is taken before the close, which fetches a result
// of its own.
bool read_export_record(ExportBank& bank, const std::string& name, std::string& record) {
    record.resize(static_cast<std::size_t>(bank.file.record_bytes));
    read_record(bank.file, record.data());
    uint16_t number = io_result();
    if (number == 0) return true;
    close_export_bank(bank);
    report_failure("nu pot citi banca", name, failure_text(number));
    return false;
}

void close_export_bank(ExportBank& bank) {
    // A bank that is not open is left alone, so callers need not ask first.
    if (!bank.file.open) return;
    close_bank(bank.file);
    io_result();  // the bank was only read: nothing of it can be lost at its close
}

bool replace_bank(const std::string& name, const BankLayout& layout, const AikenBank& bank) {
    std::string target;
    if (!bank_target(name, target)) return false;
    struct stat old_bank{};
    bool exists = stat(target.c_str(), &old_bank) == 0;
    if (exists && !S_ISREG(old_bank.st_mode)) {
        report_failure("nu pot scrie banca", target, not_a_file(old_bank));
        return false;
    }
    // Renaming needs write permission on the folder, not on the file, so a bank with mode 0444
    // would be replaced without this test. One write bit, whoever it is for, is enough to pass.
    if (exists && (old_bank.st_mode & 0222) == 0) {
        report_failure("nu pot scrie banca", target, "este protejată la scriere");
        return false;
    }
    // Held from before the temporary file exists until it is renamed or removed. write_and_rename
    // returns on success and failure alike, so the release below is reached either way.
    HeldSignals held = hold_signals();
    bool written = write_and_rename(target, exists ? &old_bank : nullptr, layout, bank);
    release_signals(held);
    return written;
}
