#pragma once
// The real entries of the platform's table, one definition of each per platform
// (posix_*.cpp or win32_*.cpp). Only platform_calls.cpp names them: everything else,
// the platform's own files included, calls the public functions of platform.h.
#include "platform/platform.h"

std::string system_resolve_file_name(std::string_view name);
uint16_t system_open_file(std::string_view name, FileAccess access, FileCreation creation, PlatformFile& file);
uint16_t system_close_file(PlatformFile& file);
uint16_t system_duplicate_file(PlatformFile file, PlatformFile& copy);
uint16_t system_copy_permissions(PlatformFile from, PlatformFile to);
uint16_t system_creatable_file(std::string_view name);
uint16_t system_read_at(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved);
uint16_t system_write_at(PlatformFile file, int64_t offset, const void* bytes, std::size_t count, std::size_t& moved);
uint16_t system_read_next(PlatformFile file, void* bytes, std::size_t count, std::size_t& moved);
uint16_t system_write_next(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved);
uint16_t system_seek_file(PlatformFile file, int64_t offset);
uint16_t system_file_position(PlatformFile file, int64_t& offset);
uint16_t system_cut_file(PlatformFile file, int64_t length);
uint16_t system_file_status(PlatformFile file, FileStatus& status);
uint16_t system_name_status(std::string_view name, FileStatus& status);
uint16_t system_same_file_as_name(PlatformFile file, std::string_view name, bool& same);
uint16_t system_sync_file(PlatformFile file);
uint16_t system_start_sync(PlatformFile file, int64_t offset, int64_t length);
uint16_t system_try_lock_file(PlatformFile file);
uint16_t system_unlock_file(PlatformFile file);
uint16_t system_append_whole(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved,
                             int64_t& landed_at);
uint16_t system_random_bytes(void* bytes, std::size_t count);
void system_open_standard_streams();
PlatformFile system_standard_input_file();
uint16_t system_write_standard_output(std::string_view bytes);
uint16_t system_write_standard_error(std::string_view bytes);
uint16_t system_replace_file(std::string_view name, std::string_view bytes, ReplaceStep* failed);
uint16_t system_replace_file_in_pieces(std::string_view name, const MakePieces& make, ReplaceStep* failed);
std::vector<std::string> system_folder_entries(std::string_view folder);
uint16_t system_remove_file(std::string_view name);
uint16_t system_create_new_file(std::string_view stem, std::string& name, PlatformFile& file);
uint16_t system_rename_file(std::string_view from, std::string_view to);
uint16_t system_sync_folder(std::string_view folder);
uint16_t system_final_name(std::string_view name, std::string& target);
uint16_t system_same_file(std::string_view a, std::string_view b, bool& same);
int64_t system_monotonic_clock_ms();
LocalTime system_local_time();
std::string system_current_folder();
