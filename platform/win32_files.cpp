// Files on Windows: the file system matches names without regard to case itself,
// handles are HANDLEs, locks are LockFileEx on a byte far past any data (Windows locks
// bar other handles from the bytes they cover, so none that a program writes), sync is
// FlushFileBuffers.
#include "platform/platform.h"  // before windows.h, whose macros share four of its names

#include <windows.h>

#include "platform/held_files.h"
#include "platform/win32_text.h"
#include "platform/system_calls.h"

namespace {

constexpr DWORD LOCK_OFFSET_HIGH = static_cast<DWORD>(static_cast<uint64_t>(LOCK_BYTE_OFFSET) >> 32);
static_assert((LOCK_BYTE_OFFSET & 0xFFFFFFFF) == 0);

HANDLE handle_of(PlatformFile file) { return reinterpret_cast<HANDLE>(file.handle); }

uint16_t last_error() { return error_number_of(static_cast<int>(GetLastError())); }

OVERLAPPED at_offset(int64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
    return position;
}

// One transfer of at most a DWORD's worth, at `offset` or (offset < 0) at the position.
DWORD chunk_of(std::size_t count) { return count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count); }

uint16_t read_some(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved) {
    moved = 0;
    while (moved < count) {
        DWORD got = 0;
        OVERLAPPED position = at_offset(offset + static_cast<int64_t>(moved));
        BOOL done = ReadFile(handle_of(file), static_cast<char*>(bytes) + moved, chunk_of(count - moved), &got,
                             offset < 0 ? nullptr : &position);
        if (!done && GetLastError() == ERROR_HANDLE_EOF) break;
        if (!done && GetLastError() == ERROR_BROKEN_PIPE) break;  // a pipe's end
        if (!done) return last_error();
        if (got == 0) break;
        moved += got;
    }
    return 0;
}

uint16_t write_some(PlatformFile file, int64_t offset, const void* bytes, std::size_t count, std::size_t& moved) {
    moved = 0;
    while (moved < count) {
        DWORD put = 0;
        OVERLAPPED position = at_offset(offset + static_cast<int64_t>(moved));
        BOOL done = WriteFile(handle_of(file), static_cast<const char*>(bytes) + moved, chunk_of(count - moved), &put,
                              offset < 0 ? nullptr : &position);
        if (!done) return last_error();
        if (put == 0) break;
        moved += put;
    }
    return 0;
}

FileKind kind_of(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::FOLDER;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return FileKind::DEVICE;
    return FileKind::REGULAR;
}

}  // namespace

// The file system matches the name already; the entry's own spelling is handed back, so
// that a rename back and forth keeps a name's case.
std::string system_resolve_file_name(std::string_view name) {
    std::string given(name);
    std::string_view base = file_name_of(given);
    if (base.empty() || base.find_first_of("*?") != std::string_view::npos) return given;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(wide_text(given).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return given;
    FindClose(search);
    std::string entry = narrow_text(found.cFileName);
    return entry.size() == base.size() ? given.substr(0, given.size() - base.size()) + entry : given;
}

uint16_t system_open_file(std::string_view name, FileAccess access, FileCreation creation, PlatformFile& file) {
    file = NO_FILE;
    if (uint16_t number = 0; open_held_file(name, access, creation, file, number)) return number;
    DWORD wanted = access == FileAccess::READ     ? GENERIC_READ
                   : access == FileAccess::WRITE  ? GENERIC_WRITE
                   : access == FileAccess::APPEND ? FILE_APPEND_DATA | SYNCHRONIZE
                                                  : GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = creation == FileCreation::EXISTING         ? OPEN_EXISTING
                        : creation == FileCreation::OPEN_OR_CREATE ? OPEN_ALWAYS
                                                                   : CREATE_ALWAYS;
    // Windows refuses to write a read-only file; Wine run by the administrator would not.
    std::wstring wide_name = wide_text(name);
    DWORD attributes = GetFileAttributesW(wide_name.c_str());
    if (access != FileAccess::READ && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == FILE_ATTRIBUTE_READONLY)
        return RUN_ERROR_ACCESS_DENIED;
    // Shared as POSIX files are: other programs read, write, rename and remove meanwhile.
    HANDLE handle = CreateFileW(wide_name.c_str(), wanted, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return last_error();
    // A device ("CON", "NUL", "COM1") opens under any name: only a file on a disk is one.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return RUN_ERROR_ACCESS_DENIED;
    }
    file.handle = reinterpret_cast<intptr_t>(handle);
    return 0;
}

uint16_t system_close_file(PlatformFile& file) {
    HANDLE handle = handle_of(file);
    bool was_open = file.handle != NO_HANDLE;
    file = NO_FILE;
    if (!was_open) return RUN_ERROR_FILE_NOT_OPEN;
    return CloseHandle(handle) ? 0 : last_error();
}

uint16_t system_duplicate_file(PlatformFile file, PlatformFile& copy) {
    HANDLE process = GetCurrentProcess(), duplicate = nullptr;
    if (!DuplicateHandle(process, handle_of(file), process, &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return last_error();
    copy.handle = reinterpret_cast<intptr_t>(duplicate);
    return 0;
}

// A new file takes the folder's access rules, as the bank beside it did.
uint16_t system_copy_permissions(PlatformFile, PlatformFile) { return 0; }

uint16_t system_read_at(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved) {
    return read_some(file, offset, bytes, count, moved);
}

uint16_t system_write_at(PlatformFile file, int64_t offset, const void* bytes, std::size_t count, std::size_t& moved) {
    return write_some(file, offset, bytes, count, moved);
}

uint16_t system_read_next(PlatformFile file, void* bytes, std::size_t count, std::size_t& moved) {
    return read_some(file, -1, bytes, count, moved);
}

uint16_t system_write_next(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved) {
    return write_some(file, -1, bytes, count, moved);
}

uint16_t system_seek_file(PlatformFile file, int64_t offset) {
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    return SetFilePointerEx(handle_of(file), distance, nullptr, FILE_BEGIN) ? 0 : last_error();
}

uint16_t system_file_position(PlatformFile file, int64_t& offset) {
    LARGE_INTEGER zero{}, position{};
    BOOL done = SetFilePointerEx(handle_of(file), zero, &position, FILE_CURRENT);
    offset = position.QuadPart;
    return done ? 0 : last_error();
}

// As ftruncate: the file's position stays where it was.
uint16_t system_cut_file(PlatformFile file, int64_t length) {
    LARGE_INTEGER zero{}, position{}, end{};
    end.QuadPart = length;
    if (!SetFilePointerEx(handle_of(file), zero, &position, FILE_CURRENT)) return last_error();
    if (!SetFilePointerEx(handle_of(file), end, nullptr, FILE_BEGIN) || !SetEndOfFile(handle_of(file)))
        return last_error();
    return SetFilePointerEx(handle_of(file), position, nullptr, FILE_BEGIN) ? 0 : last_error();
}

uint16_t system_file_status(PlatformFile file, FileStatus& status) {
    status = FileStatus{};
    BY_HANDLE_FILE_INFORMATION information{};
    DWORD type = GetFileType(handle_of(file));
    status.exists = true;
    if (type != FILE_TYPE_DISK) {  // a console, a pipe or a device
        status.kind = type == FILE_TYPE_PIPE ? FileKind::FIFO : FileKind::DEVICE;
        return 0;
    }
    if (!GetFileInformationByHandle(handle_of(file), &information)) return last_error();
    status.kind = kind_of(information.dwFileAttributes);
    status.read_only = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    status.size = static_cast<int64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    return 0;
}

uint16_t system_name_status(std::string_view name, FileStatus& status) {
    status = FileStatus{};
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide_text(name).c_str(), GetFileExInfoStandard, &data)) {
        DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? 0 : last_error();
    }
    status.exists = true;
    status.kind = kind_of(data.dwFileAttributes);
    status.read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    status.size = static_cast<int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    return 0;
}

namespace {

bool identity_of(HANDLE handle, BY_HANDLE_FILE_INFORMATION& data) {
    return GetFileInformationByHandle(handle, &data) != 0;
}

}  // namespace

// The name's file is opened for its attributes alone, which no sharing mode refuses.
uint16_t system_same_file_as_name(PlatformFile file, std::string_view name, bool& same) {
    same = false;
    BY_HANDLE_FILE_INFORMATION open_data{}, named_data{};
    if (!identity_of(handle_of(file), open_data)) return last_error();
    HANDLE named = CreateFileW(wide_text(name).c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? 0 : error_number_of(static_cast<int>(error));
    }
    bool known = identity_of(named, named_data);
    CloseHandle(named);
    if (!known) return last_error();
    same = open_data.dwVolumeSerialNumber == named_data.dwVolumeSerialNumber &&
           open_data.nFileIndexHigh == named_data.nFileIndexHigh && open_data.nFileIndexLow == named_data.nFileIndexLow;
    return 0;
}

uint16_t system_sync_file(PlatformFile file) { return FlushFileBuffers(handle_of(file)) ? 0 : last_error(); }

// Windows writes a file's cache back by itself and has no call to hurry a range of it.
uint16_t system_start_sync(PlatformFile, int64_t, int64_t) { return 0; }

namespace {

uint16_t lock_with(PlatformFile file, DWORD flags) {
    OVERLAPPED position{};
    position.OffsetHigh = LOCK_OFFSET_HIGH;
    return LockFileEx(handle_of(file), LOCKFILE_EXCLUSIVE_LOCK | flags, 0, 1, 0, &position) ? 0 : last_error();
}

// The offset that means the end of the file, whatever it is when the write is made.
constexpr DWORD AT_END_OF_FILE = 0xFFFFFFFF;

}  // namespace

uint16_t system_unlock_file(PlatformFile file) {
    OVERLAPPED position{};
    position.OffsetHigh = LOCK_OFFSET_HIGH;
    return UnlockFileEx(handle_of(file), 0, 1, 0, &position) ? 0 : last_error();
}

// A lock held elsewhere is ERROR_LOCK_VIOLATION, which the table makes 5.
uint16_t system_try_lock_file(PlatformFile file) { return lock_with(file, LOCKFILE_FAIL_IMMEDIATELY); }

// A synchronous handle's position is left after the bytes written.
uint16_t system_append_whole(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved,
                             int64_t& landed_at) {
    moved = 0;
    landed_at = 0;
    OVERLAPPED position{};
    position.Offset = AT_END_OF_FILE;
    position.OffsetHigh = AT_END_OF_FILE;
    DWORD written = 0;
    if (!WriteFile(handle_of(file), bytes, chunk_of(count), &written, &position)) return last_error();
    moved = written;
    LARGE_INTEGER after{};
    if (!SetFilePointerEx(handle_of(file), LARGE_INTEGER{}, &after, FILE_CURRENT)) return last_error();
    landed_at = static_cast<int64_t>(after.QuadPart) - static_cast<int64_t>(written);
    return 0;
}

// The folder must be there and writable: a new file made there and removed at once is
// the one test that Windows' access rules answer truly.
uint16_t system_creatable_file(std::string_view name) {
    std::string folder = folder_of(name);
    DWORD attributes = GetFileAttributesW(wide_text(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return last_error();
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return RUN_ERROR_PATH_NOT_FOUND;
    std::string probe;
    PlatformFile file = NO_FILE;
    if (uint16_t number = create_new_file(path_beside(name, "creatable"), probe, file)) return number;
    close_file(file);
    DeleteFileW(wide_text(probe).c_str());
    return 0;
}
