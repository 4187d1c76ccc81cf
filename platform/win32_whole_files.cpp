// Whole files and the standard streams on Windows, and the atomic replace: a new file
// beside the target, FlushFileBuffers, and MoveFileExW over the old one (replacing it,
// written through).
#include "platform/platform.h"  // before windows.h, whose macros share four of its names

#include <windows.h>

#include <atomic>

#include "platform/replace_hold.h"
#include "platform/win32_text.h"
#include "platform/replace_steps.h"
#include "platform/system_calls.h"

namespace {

uint16_t last_error() { return error_number_of(static_cast<int>(GetLastError())); }

// Text for a console goes as UTF-16, so that it shows whatever the console's code
// page; to a file or a pipe the bytes go as they are.
uint16_t write_standard(DWORD which, std::string_view bytes) {
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (!GetConsoleMode(handle, &mode)) return write_everything(PlatformFile{reinterpret_cast<intptr_t>(handle)}, bytes);
    std::wstring wide = wide_text(bytes);
    std::size_t sent = 0;
    while (sent < wide.size()) {
        DWORD put = 0;
        if (!WriteConsoleW(handle, wide.data() + sent, static_cast<DWORD>(wide.size() - sent), &put, nullptr))
            return last_error();
        sent += put;
    }
    return 0;
}

// Ctrl-C and Ctrl-Break while a new file stands beside the target: held back, so that
// no half-written file is left; they end the program once the folder is clean.
std::atomic<bool> break_held;

BOOL WINAPI hold_break(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    break_held = true;
    return TRUE;
}

}  // namespace

// A missing standard handle is a failed read or write, never a file of the program's.
void system_open_standard_streams() {}

PlatformFile system_standard_input_file() { return PlatformFile{reinterpret_cast<intptr_t>(GetStdHandle(STD_INPUT_HANDLE))}; }

uint16_t system_write_standard_output(std::string_view bytes) { return write_standard(STD_OUTPUT_HANDLE, bytes); }

uint16_t system_write_standard_error(std::string_view bytes) { return write_standard(STD_ERROR_HANDLE, bytes); }

uint16_t system_replace_file_in_pieces(std::string_view name, const MakePieces& make, ReplaceStep* failed) {
    ReplaceStep step = ReplaceStep::CREATE;
    if (failed == nullptr) failed = &step;
    *failed = ReplaceStep::CREATE;
    FileStatus status{};
    if (uint16_t number = file_status(name, status)) return number;
    if (status.exists && (status.kind != FileKind::REGULAR || status.read_only)) return RUN_ERROR_ACCESS_DENIED;
    break_held = false;
    SetConsoleCtrlHandler(hold_break, TRUE);
    // A new file takes the folder's access rules: nothing of the old one to keep.
    uint16_t number = replace_through_new_file(name, make, *failed, [](PlatformFile) -> uint16_t { return 0; });
    SetConsoleCtrlHandler(hold_break, FALSE);
    if (break_held) ExitProcess(STATUS_CONTROL_C_EXIT);
    return number;
}

uint16_t system_remove_file(std::string_view name) {
    if (DeleteFileW(wide_text(name).c_str())) return 0;
    DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND ? 0 : last_error();
}

uint16_t system_create_new_file(std::string_view stem, std::string& name, PlatformFile& file) {
    static unsigned serial;
    file = NO_FILE;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = std::string(stem) + ".tmp." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(++serial);
        HANDLE handle = CreateFileW(wide_text(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.handle = reinterpret_cast<intptr_t>(handle);
            return 0;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;  // a name left by another program: the next
    }
    uint16_t number = last_error();
    name.clear();
    return number;
}

uint16_t system_rename_file(std::string_view from, std::string_view to) {
    return MoveFileExW(wide_text(from).c_str(), wide_text(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : last_error();
}

// A rename written through is on the disk when it returns: nothing more to do.
uint16_t system_sync_folder(std::string_view) { return 0; }

// The programs make no links on this platform; a name leads to itself.
uint16_t system_final_name(std::string_view name, std::string& target) {
    target = std::string(name);
    return 0;
}

std::vector<std::string> system_folder_entries(std::string_view folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(wide_text(std::string(folder) + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = narrow_text(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Windows refuses to replace a file that any program has open, a writer's included: the
// lock is only looked at, and the replace itself is refused while a writer has the file.
uint16_t hold_for_replace(std::string_view name, PlatformFile& hold) {
    uint16_t number = lock_for_replace(name, hold);
    release_replace_hold(hold);
    return number;
}
