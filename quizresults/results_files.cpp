#include "quizresults/results_files.h"

#include <algorithm>

#include "bank/question_record.h"
#include "console/code_page.h"
#include "console/error_meanings.h"
#include "platform/platform.h"

namespace {

std::string reason_of(uint16_t number) {
    switch (number) {
    case RUN_ERROR_FILE_NOT_FOUND: return "fișierul nu există";
    case RUN_ERROR_ACCESS_DENIED: return "acces interzis";
    case RUN_ERROR_DISK_WRITE: return "discul e plin";
    default:
        if (const ErrorMeaning* m = error_meaning(number)) return std::string(m->meaning);
        return "eroarea " + std::to_string(number);
    }
}

}  // namespace

std::vector<std::string> logs_in_folder(const std::string& folder) {
    std::vector<std::string> logs;
    for (const std::string& name : folder_entries(folder))
        if (name.size() > 4 && same_without_case(std::string_view(name).substr(name.size() - 4), ".prn"))
            logs.push_back(folder == "." ? name : folder.ends_with('/') ? folder + name : folder + "/" + name);
    std::sort(logs.begin(), logs.end());
    return logs;
}

bool is_folder(const std::string& path) {
    FileStatus status{};
    return file_status(path, status) == 0 && status.exists && status.kind == FileKind::FOLDER;
}

namespace {

// Only a regular file is opened, so that a pipe under a log's name cannot hang the report.
bool read_regular_file(const std::string& path, const std::function<uint16_t()>& read, std::string& reason) {
    FileStatus status{};
    if (file_status(path, status) == 0 && status.exists && status.kind == FileKind::FOLDER) {
        reason = "este un dosar, nu un fișier";
        return false;
    }
    uint16_t number = read();
    if (number == 0) return true;
    reason = number == RUN_ERROR_ACCESS_DENIED && status.exists && status.kind != FileKind::REGULAR
                 ? "nu este un fișier obișnuit"
                 : reason_of(number);
    return false;
}

}  // namespace

bool read_report_input(const std::string& path, std::string& bytes, std::string& reason) {
    return read_regular_file(path, [&] { return read_whole_file(path, bytes); }, reason);
}

bool read_report_pieces(const std::string& path, const std::function<uint16_t(const ByteSource&)>& read,
                        std::string& reason) {
    return read_regular_file(
        path,
        [&]() -> uint16_t {
            PlatformFile file = NO_FILE;
            if (uint16_t number = open_file(path, FileAccess::READ, FileCreation::EXISTING, file)) return number;
            uint16_t number = read([file](char* into, std::size_t room, std::size_t& got) {
                return read_next(file, into, room, got);
            });
            close_file(file);
            return number;
        },
        reason);
}

std::string name_beside(const std::string& beside, const std::string& name) {
    return resolve_file_name(path_beside(beside, name));
}

bool file_present(const std::string& path) {
    FileStatus status{};
    return file_status(path, status) == 0 && status.exists;
}

bool open_report_input(const std::string& path, PlatformFile& file, std::string& reason) {
    uint16_t number = open_file(path, FileAccess::READ, FileCreation::EXISTING, file);
    if (number != 0) reason = reason_of(number);
    return number == 0;
}

bool read_bank_record_texts(PlatformFile bank, int record, std::array<std::string, 4>& texts, std::string& reason) {
    for (std::string& text : texts) text.clear();
    if (record < 1) return true;
    QuestionRecord stored{};
    std::size_t got = 0;
    uint16_t number = read_at(bank, static_cast<int64_t>(record - 1) * STANDARD_RECORD_BYTES, &stored, sizeof stored, got);
    if (number != 0) {
        reason = reason_of(number);
        return false;
    }
    if (got != sizeof stored) return true;
    // In today's orthography, as banktext exports the same texts.
    constexpr RomanianLetters LETTERS = RomanianLetters::COMMA_BELOW;
    texts[0] = utf8_of_code_page(counted_view(stored.question), LETTERS);
    for (std::size_t a = 1; a <= 3; ++a)
        texts[a] = utf8_of_code_page(counted_view(stored.answers[a - 1]), LETTERS);
    return true;
}

bool write_report_output(const std::string& path, const MakePieces& make, std::string& reason) {
    ReplaceStep failed = ReplaceStep::NONE;
    uint16_t number = replace_file_in_pieces(path, make, &failed);
    if (number == 0) return true;
    reason = failed == ReplaceStep::CREATE
                 ? "nu pot crea fișierul temporar în dosarul „" + folder_of(path) + "”: " + reason_of(number)
                 : reason_of(number);
    return false;
}
