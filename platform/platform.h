#pragma once
// The operating system's services for every program and tool: the error numbers, files
// found without regard to case, record and whole-file I/O, locks, syncing, the atomic
// replace of a file, the standard streams and the clocks. One implementation per
// platform (posix_*.cpp, win32_*.cpp), chosen at build time; nothing else calls the
// system for these. Each function calls through the platform's table of calls
// (platform_calls.h), where a test may swap one for a failure.
//
// Every operation that can fail returns the program's error number of the failure, 0
// when it succeeded; a call that a signal interrupts is repeated, never reported.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The numbers that arise, as the run-time error line shows them. Their prefix is our own:
// windows.h defines the plain ERROR_ names with Windows' codes.
inline constexpr uint16_t RUN_ERROR_FILE_NOT_FOUND = 2;
inline constexpr uint16_t RUN_ERROR_PATH_NOT_FOUND = 3;
inline constexpr uint16_t RUN_ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr uint16_t RUN_ERROR_ACCESS_DENIED = 5;
inline constexpr uint16_t RUN_ERROR_DISK_READ = 100;
inline constexpr uint16_t RUN_ERROR_DISK_WRITE = 101;
inline constexpr uint16_t RUN_ERROR_FILE_NOT_OPEN = 103;
inline constexpr uint16_t RUN_ERROR_NOT_OPEN_FOR_INPUT = 104;
inline constexpr uint16_t RUN_ERROR_NOT_OPEN_FOR_OUTPUT = 105;
inline constexpr uint16_t RUN_ERROR_INVALID_NUMBER = 106;
inline constexpr uint16_t RUN_ERROR_DEVICE_FAULT = 150;  // plus the fault code 0 to 12
inline constexpr uint16_t RUN_ERROR_SEEK = RUN_ERROR_DEVICE_FAULT + 6;
inline constexpr uint16_t RUN_ERROR_GENERAL_FAILURE = RUN_ERROR_DEVICE_FAULT + 12;

// The operating system's error code (errno, or a Windows error code) as a number of
// the table above, by the one table of the platform: never passed on raw, so that every
// number a program stops with means something to its user.
uint16_t error_number_of(int system_error);

// An open file. `handle` is the operating system's (a descriptor or a HANDLE).
struct PlatformFile {
    intptr_t handle;
};
inline constexpr intptr_t NO_HANDLE = -1;
inline constexpr PlatformFile NO_FILE{NO_HANDLE};

// APPEND writes only at the file's end, wherever its position stands.
enum class FileAccess : uint8_t { READ, WRITE, READ_WRITE, APPEND };
enum class FileCreation : uint8_t {
    EXISTING,        // the file must exist
    OPEN_OR_CREATE,  // an existing file is kept as it is
    CREATE_EMPTY,    // created, or an existing file cut to length 0
};

enum class FileKind : uint8_t { REGULAR, FOLDER, FIFO, DEVICE, OTHER };

struct FileStatus {
    bool exists;     // the name leads to something
    bool link;       // the name itself is a symbolic link (which may lead nowhere)
    FileKind kind;
    bool read_only;  // writing is refused to every user
    int64_t size;    // bytes
};

// Equal but for the case of ASCII letters.
bool same_without_case(std::string_view a, std::string_view b);

// The parts of a path, by this platform's separators ('/', and on Windows '\\' and a
// drive "C:"). The folder: "." when there is none, a root ("/", "C:\\") or a drive
// ("C:") as it stands. The file's own name after the folder; and `name` in the folder
// of `path`, written as `path` writes its folder.
std::string folder_of(std::string_view path);
std::string_view file_name_of(std::string_view path);  // a part of `path`
std::string path_beside(std::string_view path, std::string_view name);

// The name to hand to the operating system: `name` itself when an entry has exactly
// that name, else the first entry (in byte order) equal to it without regard to ASCII
// case, else `name` as given. A folder part, if any, is kept and not matched.
std::string resolve_file_name(std::string_view name);

// Opens the file found by resolve_file_name. Only a regular file is opened: a folder, a
// FIFO or a device is refused (5) without waiting. A read-only file is refused for
// writing (5), also to the administrator. Two programs that create one file under
// names that differ only in case get one file. A loop of links is 2, as a missing file.
uint16_t open_file(std::string_view name, FileAccess access, FileCreation creation, PlatformFile& file);
// Closes the file (releasing its lock) and sets it to NO_FILE.
uint16_t close_file(PlatformFile& file);
// A second handle of the same open file.
uint16_t duplicate_file(PlatformFile file, PlatformFile& copy);
// Gives `to` the permissions of `from` (nothing to do where files carry none of their own).
uint16_t copy_permissions(PlatformFile from, PlatformFile to);

// Files opened beforehand with rights that the program has since given up (the quiz in
// an exam folder holds its bank, log and journal so). An open_file of the same name, as
// given, then gets a duplicate of the held handle instead of an open by name: refused
// (5) when it asks to write a file held for reading only, cut to length 0 under
// CREATE_EMPTY, found existing otherwise. The holder owns `file` from now on. A file
// opened only once (the bank) is held for its first open alone: that open gets the held
// handle itself, to own and close, and later opens go by name again.
enum class HeldUse : uint8_t { EVERY_OPEN, FIRST_OPEN };
void hold_open_file(std::string_view name, PlatformFile file, FileAccess access, HeldUse use = HeldUse::EVERY_OPEN);
// Closes every held file, once the program needs them no longer.
void release_held_files();

// Whether a file of this name could be created: 0 when its folder (where a link that
// leads nowhere points, for a link) is a folder this program may write; else the number
// of the refusal. For a check before a file is first needed.
uint16_t creatable_file(std::string_view name);

// Transfers at a byte offset, or (read_next, write_next) at the file's own position;
// `moved` tells how many bytes went, fewer than asked at the end of a file. A failure
// after some bytes went is a failure all the same, with `moved` counting those bytes.
uint16_t read_at(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved);
uint16_t write_at(PlatformFile file, int64_t offset, const void* bytes, std::size_t count, std::size_t& moved);
uint16_t read_next(PlatformFile file, void* bytes, std::size_t count, std::size_t& moved);
uint16_t write_next(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved);
uint16_t seek_file(PlatformFile file, int64_t offset);  // the position of read_next and write_next
uint16_t file_position(PlatformFile file, int64_t& offset);
uint16_t cut_file(PlatformFile file, int64_t length);
uint16_t file_status(PlatformFile file, FileStatus& status);
// The status of a name as given (resolve it first); a missing file is no failure, nor
// a link that leads to none (to nothing, or round a loop of links).
uint16_t file_status(std::string_view name, FileStatus& status);
// Whether `file` is still the file that `name` (found without regard to case) leads to,
// by the file's identity (device and inode, or volume and file ID): false once the name
// has been given to another file, as a replace does, or removed.
uint16_t same_file_as_name(PlatformFile file, std::string_view name, bool& same);
// Has the operating system put the file's data on the disk.
uint16_t sync_file(PlatformFile file);
// Has the operating system start putting `length` bytes from `offset` on the disk and
// come back at once, so that a long write is on its way while the rest is made and its
// sync_file has little left to wait for. Where the system has no such call, nothing.
uint16_t start_sync(PlatformFile file, int64_t offset, int64_t length);
// The lock of a file is one byte far past any data, the same byte on every platform:
// programs on Linux and on Windows that share a folder on a file server take the same
// range there and so exclude each other. Another open of the file, in this program or
// another, is refused while one holds it; a duplicate shares it. The file must be open
// for writing. 5 (access denied) when another holds it: nothing waits here, so that
// the caller bounds the wait and hears the signals meanwhile.
inline constexpr int64_t LOCK_BYTE_OFFSET = int64_t{0x7FFFFFFF} << 32;
uint16_t try_lock_file(PlatformFile file);
// Lets the lock go before the close: a duplicate of a held file would keep it.
uint16_t unlock_file(PlatformFile file);

// Writes all of `bytes` at the file's end in one call, wherever the end stands by then:
// the file system keeps such an append whole against other appends, lock or not.
// `moved` tells how many bytes went, `landed_at` where the first of them went.
uint16_t append_whole(PlatformFile file, const void* bytes, std::size_t count, std::size_t& moved,
                      int64_t& landed_at);

// Fills `bytes` from the operating system's cryptographic source (a test may put a
// source of fixed numbers in its entry of the platform's table).
uint16_t random_bytes(void* bytes, std::size_t count);

// Descriptors 0, 1 and 2 open before any file is: a program started with one of them
// closed would otherwise be handed a file it opens under that number, and read a bank
// as keys or write the terminal's bytes into a log. (Nothing to do on Windows.)
void open_standard_streams();

// The whole content of a file.
uint16_t read_whole_file(std::string_view name, std::string& bytes);
// The standard input, to read in turn with read_next (which gives fewer bytes than asked
// only at its end).
PlatformFile standard_input_file();
uint16_t write_standard_output(std::string_view bytes);
uint16_t write_standard_error(std::string_view bytes);

// Puts `bytes` in place of the file `name` (found without regard to case) in one step:
// a new file in the same folder is written, put on the disk and renamed over the old
// one, so that a reader sees the old content or the new, never a part. The new file
// keeps an old file's permissions. A failure leaves the old file as it was and no new
// file behind, also when the program is asked to end meanwhile; `failed` tells whether
// the new file could not be made at all (CREATE) or not be filled and put in place.
enum class ReplaceStep : uint8_t { NONE, CREATE, WRITE };
uint16_t replace_file(std::string_view name, std::string_view bytes, ReplaceStep* failed = nullptr);
// The same replace with the new content made while it is written, so that a large text
// is never held whole: `make` hands each piece to `put` in turn, and the pieces go to
// the new file as they come (gathered into writes of some size). The first failure is
// the answer; pieces after it are dropped.
using PutPiece = std::function<void(std::string_view)>;
using MakePieces = std::function<void(const PutPiece& put)>;
uint16_t replace_file_in_pieces(std::string_view name, const MakePieces& make, ReplaceStep* failed = nullptr);
// Whether two names (as given) lead to one file, after links: by the device and the
// file's number (the volume and the file ID on Windows), never by spelling. A name
// that leads nowhere is no failure and no match.
uint16_t same_file(std::string_view a, std::string_view b, bool& same);

// The names in a folder (without "." and ".."), in no particular order; empty when it
// cannot be read.
std::vector<std::string> folder_entries(std::string_view folder);

// For a replace of an existing file that other programs may be writing under its lock:
// 5 when another holds the lock, 0 otherwise, `hold` then keeping the lock over the
// replace where the system lets a file that is open be replaced (NO_FILE where it does
// not: there the replace itself is refused while a writer has the file open). A file
// that cannot be opened for writing here is no writer's to wait for: 0, nothing held.
uint16_t hold_for_replace(std::string_view name, PlatformFile& hold);
// Lets the lock go and closes the hold, if any.
void release_replace_hold(PlatformFile& hold);
// The current folder's full name (UTF-8), for messages that say where a file was looked
// for; "." when the system cannot tell.
std::string current_folder();

// Removes a file; a missing file is no failure.
uint16_t remove_file(std::string_view name);

// The steps of a replace, for a program that makes one of its own (names as given):
// a new file named `stem` and a suffix of its own, created empty for writing and
// readable and writable as any new file; a rename in one step that replaces `to`; the
// renames in `folder` put on the disk; and the file a name leads to after its links
// (2 for a link that leads nowhere, or round a loop).
uint16_t create_new_file(std::string_view stem, std::string& name, PlatformFile& file);
uint16_t rename_file(std::string_view from, std::string_view to);
uint16_t sync_folder(std::string_view folder);
uint16_t final_name(std::string_view name, std::string& target);

// The clocks: monotonic milliseconds, for ticks and deadlines; and the time of day.
int64_t monotonic_clock_ms();
struct LocalTime {
    int year, month, day;                   // month and day from 1
    int hour, minute, second, hundredths;
    int utc_offset_minutes;                 // east of UTC
};
LocalTime local_time();
