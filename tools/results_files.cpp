/*
 * Finds and reads the logs, looks up question texts in a bank, and replaces an output file as a
 * whole. The readers open without blocking, then check the open handle with fstat and refuse what
 * is not a regular file. Failures come back as a false result with a reason in words, or as an
 * empty value where there is no reason parameter. Replacement goes through a temporary file that
 * is renamed over the target only once it is complete.
 */
#include "tools/results_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "bank/question_record.h"
#include "console/code_page.h"
#include "console/name_match.h"
#include "console/system_calls.h"
#include "tools/held_signals.h"

namespace {

std::string reason_of(int error_number) {
    switch (error_number) {
    case ENOENT: return "fișierul nu există";
    case EACCES:
    case EPERM: return "acces interzis";
    case EISDIR: return "este un dosar, nu un fișier";
    case ENOSPC: return "discul e plin";
    default: return std::strerror(error_number);
    }
}

// Purely textual: "a/b.htm" gives "a", "/b.htm" gives "/", and "b.htm" gives ".".
std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::vector<std::string> logs_in_folder() {
    std::vector<std::string> logs;
    DIR* dir = opendir(".");
    if (dir == nullptr) return logs;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        // The size test skips a file named just ".prn" and keeps size() - 4 from wrapping around
        // on shorter names.
        if (name.size() > 4 && same_without_case(name.substr(name.size() - 4), ".prn")) logs.emplace_back(name);
    }
    closedir(dir);
    // readdir promises no order; sorting by bytes makes the reports come out the same way each
    // time.
    std::sort(logs.begin(), logs.end());
    return logs;
}

// Non-blocking, so that a pipe under a log's name cannot hang the report.
bool read_whole_file(const std::string& path, std::string& bytes, std::string& reason) {
    int handle = open_file(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        reason = reason_of(errno);
        return false;
    }
    struct stat status{};
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? reason_of(EISDIR) : "nu este un fișier obișnuit";
        close_file(handle);
        return false;
    }
    char chunk[65536];
    for (;;) {
        ssize_t got = read_some(handle, chunk, sizeof chunk);
        if (got < 0) {
            reason = reason_of(errno);
            close_file(handle);
            return false;
        }
        if (got == 0) break;
        // Appends to what the caller passed in, and a later read error leaves the part already
        // read in bytes.
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    close_file(handle);
    return true;
}

// With beside "data/x.prn" and name "b", the path to resolve is "data/b"; with no folder in
// beside, it is the plain name.
std::string name_beside(const std::string& beside, const std::string& name) {
    std::string folder = folder_of(beside);
    return resolve_file_name(folder == "." ? name : folder + "/" + name);
}

bool file_present(const std::string& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0;
}

// Records count from 1, so record 3 is read at 2 * STANDARD_RECORD_BYTES. A missing file, a record
// below 1 or a short read past the end all give an empty string.
std::string bank_question(const std::string& bank_path, int record) {
    int handle = open_file(bank_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return {};
    struct stat status{};
    QuestionRecord stored{};
    bool found = fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && record >= 1 &&
                 read_fully(handle, &stored, sizeof stored, static_cast<off_t>(record - 1) * STANDARD_RECORD_BYTES) ==
                     static_cast<ssize_t>(sizeof stored);
    close_file(handle);
    std::string text;
    if (found)
        for (char c : counted_view(stored.question)) append_utf8(text, glyph_of(static_cast<uint8_t>(c)));
    return text;
}

namespace {

bool write_and_rename(const std::string& path, const std::string& text, std::string& reason) {
    // Placed beside the target because rename cannot cross file systems.
    std::string temporary = path + ".tmp.XXXXXX";
    int handle = mkstemp(temporary.data());
    if (handle < 0) {
        reason = "nu pot crea fișierul temporar în dosarul „" + folder_of(path) + "”: " + reason_of(errno);
        return false;
    }
    // umask can be read only by setting it, so it is put back at once. mkstemp creates the file
    // for its owner alone; with a mask of 022, the fchmod below gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    ssize_t size = static_cast<ssize_t>(text.size());
    ssize_t put = fchmod(handle, 0666 & ~mask) == 0 ? write_fully(handle, text.data(), text.size()) : -1;
    // A short write need not set errno, so it is reported as a full disk.
    if (put >= 0 && put < size) errno = ENOSPC;
    bool written = put == size && sync_file(handle) == 0;
    // Saved before close_file, which may change errno. A close error counts only if nothing failed
    // earlier, so the first cause is the one reported.
    int error_number = errno;
    if (close_file(handle) != 0 && written) {
        written = false;
        error_number = errno;
    }
    // Comes after the sync and the close, so until this step the old file at path is untouched.
    if (written && rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error_number = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        reason = reason_of(error_number);
    }
    return written;
}

}  // namespace

bool replace_file(const std::string& path, const std::string& text, std::string& reason) {
    // Held across the whole write and rename, and released on success and failure alike.
    HeldSignals held = hold_signals();
    bool written = write_and_rename(path, text, reason);
    release_signals(held);
    return written;
}
