// What every platform does alike over its own files.
#include "platform/platform.h"
#include "platform/replace_hold.h"
#include "platform/replace_steps.h"
#include "platform/system_calls.h"

uint16_t read_whole_file(std::string_view name, std::string& bytes) {
    PlatformFile file = NO_FILE;
    if (uint16_t number = open_file(name, FileAccess::READ, FileCreation::EXISTING, file)) return number;
    char chunk[65536];
    uint16_t number = 0;
    for (std::size_t got = sizeof chunk; number == 0 && got == sizeof chunk;) {
        number = read_next(file, chunk, sizeof chunk, got);
        bytes.append(chunk, got);
    }
    close_file(file);
    return number;
}

uint16_t write_everything(PlatformFile file, std::string_view bytes) {
    std::size_t moved = 0;
    uint16_t number = write_next(file, bytes.data(), bytes.size(), moved);
    return number == 0 && moved < bytes.size() ? RUN_ERROR_DISK_WRITE : number;
}

// The whole text is one piece of the replace made in pieces.
uint16_t system_replace_file(std::string_view name, std::string_view bytes, ReplaceStep* failed) {
    return replace_file_in_pieces(name, [bytes](const PutPiece& put) { put(bytes); }, failed);
}

namespace {

// Small pieces are gathered into writes of this size; a larger one goes as it is.
constexpr std::size_t GATHERED_WRITE = std::size_t{1} << 16;
// Each time this much more is written the disk is set to work on it, so that the sync at
// the end of a long file (a page of a year's results) waits for the last part only.
constexpr int64_t SYNC_STEP = int64_t{8} << 20;

// The pieces that `make` hands over, written to `file` in order; the first failure.
uint16_t write_pieces(PlatformFile file, const MakePieces& make) {
    uint16_t number = 0;
    std::string gathered;
    int64_t written = 0, sync_started = 0;
    auto write = [&](std::string_view bytes) {
        number = write_everything(file, bytes);
        written += static_cast<int64_t>(bytes.size());
        if (number != 0 || written - sync_started < SYNC_STEP) return;
        number = start_sync(file, sync_started, written - sync_started);
        sync_started = written;
    };
    auto flush = [&] {
        if (number == 0 && !gathered.empty()) write(gathered);
        gathered.clear();
    };
    make([&](std::string_view piece) {
        if (number != 0) return;
        if (gathered.size() + piece.size() > GATHERED_WRITE) flush();
        if (piece.size() >= GATHERED_WRITE) {
            if (number == 0) write(piece);
            return;
        }
        if (gathered.capacity() < GATHERED_WRITE) gathered.reserve(GATHERED_WRITE);
        gathered += piece;
    });
    flush();
    return number;
}

// The new file on the disk under its temporary name.
uint16_t write_new(std::string_view target, const MakePieces& make, std::string& temporary, ReplaceStep& failed,
                   const std::function<uint16_t(PlatformFile)>& prepare) {
    PlatformFile file = NO_FILE;
    failed = ReplaceStep::CREATE;
    if (uint16_t number = create_new_file(target, temporary, file)) return number;
    failed = ReplaceStep::WRITE;
    uint16_t number = prepare(file);
    if (number == 0) number = write_pieces(file, make);
    if (number == 0) number = sync_file(file);
    uint16_t closed = close_file(file);
    return number != 0 ? number : closed;
}

}  // namespace

uint16_t replace_through_new_file(std::string_view target, const MakePieces& make, ReplaceStep& failed,
                                  const std::function<uint16_t(PlatformFile)>& prepare) {
    std::string temporary;
    uint16_t number = write_new(target, make, temporary, failed, prepare);
    if (number == 0) number = rename_file(temporary, target);
    if (number != 0) {
        if (!temporary.empty()) remove_file(temporary);
        return number;
    }
    failed = ReplaceStep::NONE;
    sync_folder(folder_of(target));  // the new content is there whether or not this succeeds
    return 0;
}

uint16_t lock_for_replace(std::string_view name, PlatformFile& hold) {
    hold = NO_FILE;
    if (open_file(name, FileAccess::READ_WRITE, FileCreation::EXISTING, hold) != 0) {
        hold = NO_FILE;
        return 0;
    }
    uint16_t number = try_lock_file(hold);
    if (number == 0) return 0;
    close_file(hold);
    return number == RUN_ERROR_ACCESS_DENIED ? number : 0;
}

void release_replace_hold(PlatformFile& hold) {
    if (hold.handle == NO_HANDLE) return;
    unlock_file(hold);
    close_file(hold);
}
