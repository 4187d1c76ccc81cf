// The generations of the bank that the create command keeps before it cuts the bank.
//
// The old bank is copied to a new file beside it and put on the disk; only then do the
// older backups move down one name each and the copy take the newest name, every step a
// rename. No backup is ever written through an existing name, so a backup that is a
// link to the bank (a teacher's own copy made with ln) is never written into, and a
// bank that cannot be read leaves every backup as it was. A failure at any step undoes
// the steps before it, so the bank and every backup stay as they were.
#include "editor/bank_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "console/errors.h"
#include "console/file_names.h"
#include "console/system_calls.h"
#include "editor/editor_commands.h"
#include "editor/editor_state.h"

int backup_failing_step;

namespace {

constexpr int COPY_CHUNK_BYTES = 4096;

struct Rename {
    std::string from;
    std::string to;
};

struct Backup {
    int source;                // the bank, read-only
    int copy;                  // the new copy while it is written
    std::string copy_name;     // the new copy, under its temporary name until it is the newest
    std::string dropped_name;  // where the oldest backup waits until the others are in place
    // The oldest set aside, the others one down, the copy in: a rename for each name and one more.
    Rename done[BACKUP_GENERATIONS + 2];
    int done_count;
    int steps;  // steps begun, so that a test can make one of them fail
};

Backup backup;

// True when this step is the one a test asked to fail; it fails as a device would.
bool injected_fault() {
    if (++backup.steps != backup_failing_step) return false;
    errno = EIO;
    return true;
}

// The name of generation `generation`: 0 the newest (.BAK), then .BK1 to .BK9.
std::string generation_name(int generation) {
    std::string name(editor.build->backup_name);
    if (generation > 0) {
        name.resize(name.size() - 2);
        name += 'K';
        name += std::to_string(generation);
    }
    return name;
}

// The file a generation is in, found without regard to case; empty when there is none.
std::string existing_generation(int generation) {
    std::string name = resolve_file_name(generation_name(generation));
    struct stat status{};
    return lstat(name.c_str(), &status) == 0 ? name : std::string();
}

// Undoes every rename made, newest first, removes what is left under a temporary name,
// and stops with the number: nothing has changed.
[[noreturn]] void undo_and_stop(uint16_t number) {
    if (backup.source >= 0) close_file(backup.source);
    if (backup.copy >= 0) close_file(backup.copy);
    bool undone = true;
    for (int i = backup.done_count - 1; i >= 0; --i)
        undone = rename(backup.done[i].to.c_str(), backup.done[i].from.c_str()) == 0 && undone;
    // A temporary file may hold a backup that could not be put back: then it stays.
    if (undone && !backup.copy_name.empty()) unlink(backup.copy_name.c_str());
    if (undone && !backup.dropped_name.empty()) unlink(backup.dropped_name.c_str());
    runtime_stop(number);
}

[[noreturn]] void fail_with_errno() { undo_and_stop(io_error_from_errno(errno)); }

// A new, empty file beside the bank whose name starts with `stem`.
int new_temporary(const std::string& stem, std::string& name) {
    name = stem + ".tmp.XXXXXX";
    int handle = injected_fault() ? -1 : mkostemp(name.data(), O_CLOEXEC);
    if (handle < 0) {
        name.clear();
        fail_with_errno();
    }
    return handle;
}

void rename_step(const std::string& from, const std::string& to) {
    if (injected_fault() || rename(from.c_str(), to.c_str()) != 0) fail_with_errno();
    backup.done[backup.done_count++] = Rename{from, to};
}

// True when the bank holds at least one byte; false when there is no bank or it is empty.
// A bank that is no regular file, or too large to number, stops the program here.
bool bank_to_back_up() {
    struct stat status{};
    if (stat(resolve_file_name(editor.build->bank_name).c_str(), &status) != 0) {
        if (errno == ENOENT) return false;
        runtime_stop(io_error_from_errno(errno));
    }
    if (!S_ISREG(status.st_mode)) runtime_stop(ERROR_ACCESS_DENIED);
    // Refused as every bank operation refuses it, before a copy of its size is begun.
    if (status.st_size / editor.build->layout->record_bytes > MAX_BANK_RECORDS) runtime_stop(ERROR_SEEK);
    return status.st_size > 0;
}

// A backup name that holds a folder or a device is nothing this program made: the
// create stops before anything moves, rather than move it away.
void check_generations() {
    for (int generation = 0; generation <= BACKUP_GENERATIONS; ++generation) {
        std::string name = existing_generation(generation);
        struct stat status{};
        if (!name.empty() && lstat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
            runtime_stop(ERROR_ACCESS_DENIED);
    }
}

void copy_the_bank() {
    if (injected_fault()) fail_with_errno();
    backup.source = open_named_file(editor.build->bank_name, O_RDONLY);
    if (backup.source < 0) undo_and_stop(io_result());
    backup.copy = new_temporary(generation_name(0), backup.copy_name);
    // The copy is read and written by whoever may use the bank, not by its maker alone.
    struct stat bank{};
    if (injected_fault() || fstat(backup.source, &bank) != 0 || fchmod(backup.copy, bank.st_mode & 07777) != 0)
        fail_with_errno();
    uint8_t chunk[COPY_CHUNK_BYTES];
    for (;;) {
        ssize_t count = injected_fault() ? -1 : read_some(backup.source, chunk, sizeof chunk);
        if (count < 0) fail_with_errno();
        if (count == 0) break;
        ssize_t written = injected_fault() ? -1 : write_fully(backup.copy, chunk, static_cast<std::size_t>(count));
        if (written < 0) fail_with_errno();
        if (written < count) undo_and_stop(ERROR_DISK_WRITE);
    }
    // The copy must be on the disk before any older backup moves.
    if (injected_fault() || sync_file(backup.copy) != 0) fail_with_errno();
    int copy = backup.copy;
    backup.copy = -1;
    if (injected_fault() || close_file(copy) != 0) fail_with_errno();
    close_file(backup.source);
    backup.source = -1;
}

// Every older backup one name down, the oldest set aside, and the copy the newest.
void move_generations_down() {
    std::string oldest = existing_generation(BACKUP_GENERATIONS);
    if (!oldest.empty()) {
        close_file(new_temporary(generation_name(BACKUP_GENERATIONS), backup.dropped_name));
        rename_step(oldest, backup.dropped_name);
    }
    for (int generation = BACKUP_GENERATIONS - 1; generation >= 0; --generation) {
        std::string name = existing_generation(generation);
        if (!name.empty()) rename_step(name, generation_name(generation + 1));
    }
    rename_step(backup.copy_name, generation_name(0));
}

// The renames on the disk, then the oldest backup gone for good.
void finish() {
    int folder = injected_fault() ? -1 : open_file(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) fail_with_errno();
    bool synced = !injected_fault() && sync_file(folder) == 0;
    int error_number = errno;
    close_file(folder);
    if (!synced) {
        errno = error_number;
        fail_with_errno();
    }
    if (!backup.dropped_name.empty() && (injected_fault() || unlink(backup.dropped_name.c_str()) != 0))
        fail_with_errno();
}

}  // namespace

void backup_bank() {
    backup = Backup{};
    backup.source = -1;
    backup.copy = -1;
    if (!bank_to_back_up()) return;
    check_generations();
    copy_the_bank();
    move_generations_down();
    finish();
}
