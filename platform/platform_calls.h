#pragma once
// The table through which every call of platform.h reaches the operating system: each
// public function calls its entry here, and the platform's own functions call one
// another through the public names, so that an entry swapped for a failing one fails
// wherever it is used, on every platform. The entries are the real calls unless a test
// has swapped one for the scope of its case.
#include "platform/platform.h"

struct PlatformCalls {
    std::string (*resolve_file_name)(std::string_view name);
    uint16_t (*open_file)(std::string_view name, FileAccess access, FileCreation creation, PlatformFile& file);
    uint16_t (*close_file)(PlatformFile& file);
    uint16_t (*duplicate_file)(PlatformFile file, PlatformFile& copy);
    uint16_t (*copy_permissions)(PlatformFile from, PlatformFile to);
    uint16_t (*creatable_file)(std::string_view name);
    uint16_t (*read_at)(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved);
    uint16_t (*write_at)(PlatformFile file, int64_t offset, const void* bytes, std::size_t count, std::size_t& moved);
    uint16_t (*read_next)(PlatformFile file, void* bytes, std::size_t count, std::size_t& moved);
    uint16_t (*write_next)(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved);
    uint16_t (*seek_file)(PlatformFile file, int64_t offset);
    uint16_t (*file_position)(PlatformFile file, int64_t& offset);
    uint16_t (*cut_file)(PlatformFile file, int64_t length);
    uint16_t (*file_status)(PlatformFile file, FileStatus& status);
    uint16_t (*name_status)(std::string_view name, FileStatus& status);
    uint16_t (*same_file_as_name)(PlatformFile file, std::string_view name, bool& same);
    uint16_t (*sync_file)(PlatformFile file);
    uint16_t (*start_sync)(PlatformFile file, int64_t offset, int64_t length);
    uint16_t (*try_lock_file)(PlatformFile file);
    uint16_t (*unlock_file)(PlatformFile file);
    uint16_t (*append_whole)(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved,
                             int64_t& landed_at);
    uint16_t (*random_bytes)(void* bytes, std::size_t count);
    void (*open_standard_streams)();
    PlatformFile (*standard_input_file)();
    uint16_t (*write_standard_output)(std::string_view bytes);
    uint16_t (*write_standard_error)(std::string_view bytes);
    uint16_t (*replace_file)(std::string_view name, std::string_view bytes, ReplaceStep* failed);
    uint16_t (*replace_file_in_pieces)(std::string_view name, const MakePieces& make, ReplaceStep* failed);
    std::vector<std::string> (*folder_entries)(std::string_view folder);
    uint16_t (*remove_file)(std::string_view name);
    uint16_t (*create_new_file)(std::string_view stem, std::string& name, PlatformFile& file);
    uint16_t (*rename_file)(std::string_view from, std::string_view to);
    uint16_t (*sync_folder)(std::string_view folder);
    uint16_t (*final_name)(std::string_view name, std::string& target);
    uint16_t (*same_file)(std::string_view a, std::string_view b, bool& same);
    int64_t (*monotonic_clock_ms)();
    LocalTime (*local_time)();
    std::string (*current_folder)();
};

// The one table of the process.
PlatformCalls& platform_calls();
