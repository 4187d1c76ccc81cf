#include "quizresults/results_gather.h"

#include <algorithm>
#include <array>
#include <map>

#include "bank/exam_size.h"
#include "platform/platform.h"
#include "quizresults/results_files.h"
#include "results/journal_format.h"

namespace {

struct LogToRead {
    std::string path;    // as found
    std::string folder;  // as given
};

// "ISDN" of "ISDN.prn"; subjects are one without regard to case, as the logs are.
std::string subject_of(const std::string& log_path) {
    std::string name(file_name_of(log_path));
    if (name.size() > 4 && same_without_case(std::string_view(name).substr(name.size() - 4), ".prn"))
        name.resize(name.size() - 4);
    return name;
}

bool read_once(std::vector<LogToRead>& logs, LogToRead log) {
    for (const LogToRead& earlier : logs) {
        bool same = false;
        if (same_file(earlier.path, log.path, same) == 0 && same) {
            report_problem("„" + log.path + "” e același fișier ca „" + earlier.path + "”: e citit o dată");
            return false;
        }
    }
    logs.push_back(std::move(log));
    return true;
}

std::vector<LogToRead> logs_to_read(const std::vector<std::string>& paths, bool& failed) {
    std::vector<LogToRead> logs;
    for (const std::string& path : paths.empty() ? std::vector<std::string>{"."} : paths) {
        if (!is_folder(path)) {
            std::string found = resolve_file_name(path);
            read_once(logs, {found, folder_of(found)});
            continue;
        }
        std::vector<std::string> in_folder = logs_in_folder(path);
        if (in_folder.empty()) {
            report_problem(path == "." ? "niciun jurnal .prn în dosarul curent"
                                       : "niciun jurnal .prn în dosarul „" + path + "”");
            failed = true;
        }
        for (std::string& log : in_folder) read_once(logs, {std::move(log), path});
    }
    return logs;
}

SubjectReport& report_of(std::vector<SubjectReport>& reports, const std::string& subject) {
    for (SubjectReport& report : reports)
        if (same_without_case(report.subject, subject)) return report;
    reports.push_back(SubjectReport{});
    reports.back().subject = subject;
    return reports.back();
}

void name_log_faults(const std::string& path, const LogText& log) {
    for (int line_no : log.foreign_lines)
        report_problem(path + ":" + std::to_string(line_no) + ": nu este un rând de rezultat; e sărit");
    if (log.torn_line != 0)
        report_problem(path + ":" + std::to_string(log.torn_line) + ": rândul nu e întreg (nu are sfârșit de rând)");
    if (log.mark_line != 0)
        report_problem(path + ":" + std::to_string(log.mark_line) + ": semnul de sfârșit de fișier (0x1A, la octetul " +
                       std::to_string(log.mark_offset) + ") e urmat de rânduri; sunt citite și ele");
}

// The journal beside the log, when it is there; false when it cannot be read.
bool read_journal(const std::string& log_path, SubjectReport& report, JournalText& journal, bool& there) {
    std::string path = name_beside(log_path, journal_name(file_name_of(log_path)));
    there = file_present(path);
    if (!there) return true;
    std::string reason;
    if (!read_report_pieces(path, [&journal](const ByteSource& source) { return read_journal(source, journal); },
                            reason)) {
        report_problem("nu pot citi jurnalul „" + path + "”: " + reason);
        journal = JournalText{};  // what was read before the failure counts for nothing
        there = false;
        return false;
    }
    report.journals.push_back(path);
    for (const JournalFault& fault : journal.faults)
        report_problem(path + ":" + std::to_string(fault.line_no) + ": " + fault.message + "; rândul e sărit");
    return true;
}

// The report keeps each matched test's questions; its other fields are the rows' now.
void forget_all_but_questions(JournalText& journal) {
    for (JournalTest& test : journal.tests) {
        for (CompactTime* time : {&test.finished, &test.started}) *time = CompactTime();
        for (CompactText* text : {&test.program, &test.name}) *text = CompactText();
    }
    journal.starts = {};
}

void gather_log(const LogToRead& log, std::vector<SubjectReport>& reports, bool& failed) {
    LogText text;
    {
        std::string bytes, reason;
        if (!read_report_input(log.path, bytes, reason)) {
            report_problem("nu pot citi „" + log.path + "”: " + reason);
            failed = true;
            return;
        }
        text = read_log_text(bytes);
    }
    name_log_faults(log.path, text);
    SubjectReport& report = report_of(reports, subject_of(log.path));
    report.logs.push_back(log.path);
    if (std::find(report.folders.begin(), report.folders.end(), log.folder) == report.folders.end())
        report.folders.push_back(log.folder);
    JournalText& journal = *report.journal_texts.emplace_back(std::make_unique<JournalText>());
    bool there = false;
    if (!read_journal(log.path, report, journal, there)) failed = true;
    std::vector<BrokenOff> broken = broken_off_tests(journal, log.folder);
    report.broken_off.insert(report.broken_off.end(), broken.begin(), broken.end());
    journal.starts = {};
    std::vector<ReportRow> rows =
        match_journal(std::move(text.entries), journal.tests, report.logs.size() - 1, log.folder);
    text = LogText{};
    if (report.rows.empty()) report.rows = std::move(rows);
    else
        report.rows.insert(report.rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    forget_all_but_questions(journal);
}

// The texts of every record asked, each bank looked for in the subject's folders in
// turn, opened once, and each record read once.
void add_record_texts(SubjectReport& report, bool& failed) {
    std::map<std::string, std::string, std::less<>> bank_paths;
    for (const std::unique_ptr<JournalText>& journal : report.journal_texts)
        for (const JournalTest& test : journal->tests)
            for (std::size_t b = 0; b < test.questions.bank_count(); ++b)
                if (std::string_view bank = test.questions.bank(b); bank_paths.find(bank) == bank_paths.end())
                    bank_paths.emplace(bank, std::string());
    for (auto& [bank, path] : bank_paths) {
        for (const std::string& log : report.logs) {
            std::string beside = name_beside(log, bank);
            if (file_present(beside)) {
                path = beside;
                report.banks.push_back(beside);
                break;
            }
        }
    }
    struct BankRead {
        PlatformFile file = NO_FILE;
        std::string path;
        std::vector<bool> read;  // by record number
    };
    std::map<std::string, BankRead, std::less<>> banks;
    // A bank that is there but cannot be read is told once; its questions keep no text.
    auto unreadable = [&failed](BankRead& read, const std::string& path, const std::string& reason) {
        report_problem("nu pot citi banca „" + path + "”: " + reason + "; întrebările ei rămân fără text");
        failed = true;
        if (read.file.handle != NO_HANDLE) close_file(read.file);
        read.file = NO_FILE;
    };
    for (const auto& [bank, path] : bank_paths) {
        BankRead& read = banks[bank];
        read.path = path;
        std::string reason;
        if (!path.empty() && !open_report_input(path, read.file, reason)) unreadable(read, path, reason);
        read.read.assign(MAX_DRAWN_RECORDS + 1, false);
    }
    // A test's questions name each of their banks once: a test's banks are looked up
    // before its questions, and only where they differ from the test's before it.
    std::array<BankRead*, QUESTIONS_PER_TEST> test_banks{};
    std::array<std::string_view, QUESTIONS_PER_TEST> test_bank_names{};
    std::array<std::string, 4> stored;  // one record's texts, as read
    for (const std::unique_ptr<JournalText>& journal : report.journal_texts)
        for (const JournalTest& test : journal->tests) {
            const TestQuestions& questions = test.questions;
            for (std::size_t b = 0; b < questions.bank_count(); ++b) {
                std::string_view name = questions.bank(b);
                if (test_banks[b] == nullptr || test_bank_names[b] != name) test_banks[b] = &banks.find(name)->second;
                test_bank_names[b] = name;  // the view of this test's own copy
            }
            for (std::size_t i = 0; i < questions.size(); ++i) {
                int record = questions.record(i);
                std::size_t b = questions.bank_index(i);
                BankRead& bank = *test_banks[b];
                if (bank.read[static_cast<std::size_t>(record)]) continue;
                bank.read[static_cast<std::size_t>(record)] = true;
                for (std::string& text : stored) text.clear();
                std::string reason;
                if (bank.file.handle != NO_HANDLE && !read_bank_record_texts(bank.file, record, stored, reason))
                    unreadable(bank, bank.path, reason);
                RecordTexts texts;
                texts.question = stored[0];
                for (std::size_t a = 1; a <= 3; ++a) texts.answers[a] = stored[a];
                report.texts.hold(questions.bank(b), record, texts);
            }
        }
    for (auto& [bank, read] : banks)
        if (read.file.handle != NO_HANDLE) close_file(read.file);
    // A view of the report's own texts, which outlive its items.
    for (ItemStats& item : report.items) item.question_text = report.texts.of(item.bank, item.record).question;
}

}  // namespace

void report_problem(const std::string& text) {
    write_standard_error("quizresults: " + text + "\n");
}

bool gather_reports(const std::vector<std::string>& paths, const ReportChoices& choices,
                    std::vector<SubjectReport>& reports, bool& failed) {
    std::vector<LogToRead> logs = logs_to_read(paths, failed);
    if (logs.empty()) return false;
    for (const LogToRead& log : logs) gather_log(log, reports, failed);
    for (SubjectReport& report : reports) {
        choose_and_count(report, choices);
        add_record_texts(report, failed);
    }
    return true;
}
