// The table of the platform's calls, filled with this platform's real entries, and the
// public functions of platform.h, each a call through its entry.
#include "platform/platform_calls.h"

#include "platform/system_calls.h"

PlatformCalls& platform_calls() {
    // Constant-initialised: ready before any code runs, and no guard on each call.
    static PlatformCalls calls{
        system_resolve_file_name, system_open_file,       system_close_file,         system_duplicate_file,
        system_copy_permissions,  system_creatable_file,  system_read_at,            system_write_at,
        system_read_next,         system_write_next,      system_seek_file,          system_file_position,
        system_cut_file,          system_file_status,     system_name_status,        system_same_file_as_name,
        system_sync_file,         system_start_sync,      system_try_lock_file,   system_unlock_file,        system_append_whole,
        system_random_bytes,      system_open_standard_streams,
        system_standard_input_file, system_write_standard_output, system_write_standard_error,
        system_replace_file,      system_replace_file_in_pieces, system_folder_entries,  system_remove_file,        system_create_new_file,
        system_rename_file,       system_sync_folder,     system_final_name,         system_same_file,
        system_monotonic_clock_ms, system_local_time,  system_current_folder,
    };
    return calls;
}

std::string resolve_file_name(std::string_view name) { return platform_calls().resolve_file_name(name); }

uint16_t open_file(std::string_view name, FileAccess access, FileCreation creation, PlatformFile& file) {
    return platform_calls().open_file(name, access, creation, file);
}

uint16_t close_file(PlatformFile& file) { return platform_calls().close_file(file); }

uint16_t duplicate_file(PlatformFile file, PlatformFile& copy) { return platform_calls().duplicate_file(file, copy); }

uint16_t copy_permissions(PlatformFile from, PlatformFile to) { return platform_calls().copy_permissions(from, to); }

uint16_t creatable_file(std::string_view name) { return platform_calls().creatable_file(name); }

uint16_t read_at(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved) {
    return platform_calls().read_at(file, offset, bytes, count, moved);
}

uint16_t write_at(PlatformFile file, int64_t offset, const void* bytes, std::size_t count, std::size_t& moved) {
    return platform_calls().write_at(file, offset, bytes, count, moved);
}

uint16_t read_next(PlatformFile file, void* bytes, std::size_t count, std::size_t& moved) {
    return platform_calls().read_next(file, bytes, count, moved);
}

uint16_t write_next(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved) {
    return platform_calls().write_next(file, bytes, count, moved);
}

uint16_t seek_file(PlatformFile file, int64_t offset) { return platform_calls().seek_file(file, offset); }

uint16_t file_position(PlatformFile file, int64_t& offset) { return platform_calls().file_position(file, offset); }

uint16_t cut_file(PlatformFile file, int64_t length) { return platform_calls().cut_file(file, length); }

uint16_t file_status(PlatformFile file, FileStatus& status) { return platform_calls().file_status(file, status); }

uint16_t file_status(std::string_view name, FileStatus& status) { return platform_calls().name_status(name, status); }

uint16_t same_file_as_name(PlatformFile file, std::string_view name, bool& same) {
    return platform_calls().same_file_as_name(file, name, same);
}

uint16_t sync_file(PlatformFile file) { return platform_calls().sync_file(file); }

uint16_t start_sync(PlatformFile file, int64_t offset, int64_t length) {
    return platform_calls().start_sync(file, offset, length);
}

uint16_t try_lock_file(PlatformFile file) { return platform_calls().try_lock_file(file); }

uint16_t unlock_file(PlatformFile file) { return platform_calls().unlock_file(file); }

uint16_t append_whole(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved,
                      int64_t& landed_at) {
    return platform_calls().append_whole(file, bytes, count, moved, landed_at);
}

uint16_t random_bytes(void* bytes, std::size_t count) { return platform_calls().random_bytes(bytes, count); }

void open_standard_streams() { platform_calls().open_standard_streams(); }

PlatformFile standard_input_file() { return platform_calls().standard_input_file(); }

uint16_t write_standard_output(std::string_view bytes) { return platform_calls().write_standard_output(bytes); }

uint16_t write_standard_error(std::string_view bytes) { return platform_calls().write_standard_error(bytes); }

uint16_t replace_file(std::string_view name, std::string_view bytes, ReplaceStep* failed) {
    return platform_calls().replace_file(name, bytes, failed);
}

uint16_t replace_file_in_pieces(std::string_view name, const MakePieces& make, ReplaceStep* failed) {
    return platform_calls().replace_file_in_pieces(name, make, failed);
}

std::vector<std::string> folder_entries(std::string_view folder) { return platform_calls().folder_entries(folder); }

uint16_t remove_file(std::string_view name) { return platform_calls().remove_file(name); }

uint16_t create_new_file(std::string_view stem, std::string& name, PlatformFile& file) {
    return platform_calls().create_new_file(stem, name, file);
}

uint16_t rename_file(std::string_view from, std::string_view to) { return platform_calls().rename_file(from, to); }

uint16_t sync_folder(std::string_view folder) { return platform_calls().sync_folder(folder); }

uint16_t final_name(std::string_view name, std::string& target) { return platform_calls().final_name(name, target); }

int64_t monotonic_clock_ms() { return platform_calls().monotonic_clock_ms(); }

LocalTime local_time() { return platform_calls().local_time(); }

uint16_t same_file(std::string_view a, std::string_view b, bool& same) { return platform_calls().same_file(a, b, same); }

std::string current_folder() { return platform_calls().current_folder(); }
