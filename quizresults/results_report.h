#pragma once
// One subject's results as the teacher reads them: its tests from every folder read,
// with their times from the journal when it has them, the tests begun and never
// finished, which tests count, and the figures of those that do.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "results/journal_read.h"
#include "results/results_line.h"
#include "quizresults/record_text_store.h"
#include "quizresults/results_stats.h"

// Which of a student's finished tests count in the summary and the question figures.
enum class AttemptChoice { ALL, FIRST, BEST, LAST };

// What the teacher chose to count.
struct ReportChoices {
    std::string from, to;   // bounds as the journal writes times; empty: none
    std::string student;    // empty: every student
    AttemptChoice attempts;
};

// A row a test: a year's are a hundred thousand, so their texts are kept compact.
struct ReportRow {
    std::size_t log;          // its log, in the subject's `logs`
    CompactText folder;       // the folder of its log, as given
    CompactTime finished;     // from the journal, ISO 8601; empty when it lacks the test
    CompactTime started;      // the same; empty in an older journal
    CompactText program;      // from the journal; empty when it lacks the test
    CompactText name;         // UTF-8
    int grade_tenths;
    bool counted;             // in the summary and the figures
    long long seconds;        // the time the test took; -1 when unknown
    const JournalTest* test;  // its questions; null when the journal lacks it
    CompactText duplicate_of; // the folder where the same test was found first; empty when none
};

// A test begun (its name entered) that left no finished test.
struct BrokenOff {
    std::string folder;
    std::string started;
    std::string program;
    std::string name;  // UTF-8
};

struct SubjectReport {
    std::string subject;                // the log's name without .prn: "ISDN"
    std::vector<std::string> logs;      // as found
    std::vector<std::string> journals;  // as found; those there
    std::vector<std::string> banks;     // as found; those read
    std::vector<std::string> folders;   // as given, each once
    // The rows point into these: each is held apart, so that it stays where it is when
    // the report moves.
    std::vector<std::unique_ptr<JournalText>> journal_texts;
    std::vector<ReportRow> rows;        // in each log's order, log by log
    std::vector<BrokenOff> broken_off;  // in the order begun
    GradeSummary summary;               // of the rows counted
    TestReliability reliability;        // of the rows counted that the journal holds
    std::vector<ItemStats> items;       // of the same
    RecordTextStore texts;              // of every record asked
};

// The log's entries (names in code page 852) matched with the journal's tests, from
// the newest back, since a journal may have begun after its log: a log line is given
// the latest journal test not yet matched with its name (as the log keeps it) and grade.
// A matched test's times, program and name move into its row, so that a year's tests
// are not held twice. `Tests` is a std::vector or a std::deque of JournalTest.
template <typename Tests>
std::vector<ReportRow> match_journal(std::vector<LogEntry> entries, Tests& tests, std::size_t log,
                                     const std::string& folder);
// The tests begun whose finished test the journal lacks; call it before match_journal.
std::vector<BrokenOff> broken_off_tests(const JournalText& journal, const std::string& folder);

// Keeps the rows and tests begun within the choices' dates and of their student, marks
// each test found in two folders, and which count; then works out the figures.
void choose_and_count(SubjectReport& report, const ReportChoices& choices);

// The marks of a question that may be mislabelled in its bank, once it was asked five
// times: "R" when a wrong answer was chosen more often than the right one, "D" when its
// discrimination is negative; "." below five askings.
std::string item_marks(const ItemStats& item);

std::string decimal_text(double value, int decimals);
std::string percent_text(double share);        // "43%"
std::string attempts_text(AttemptChoice choice);  // in words, for the report's head

inline constexpr const char* MARKS_LEGEND =
    "Ușurința: punctele medii ale întrebării din cele posibile (un răspuns corect târziu e o jumătate,\n"
    "ca în notă). La timp, Târzii, Expirate: partea răspunsurilor corecte la timp, a celor date după\n"
    "avertisment și a celor expirate. Alese: de câte ori a fost ales răspunsul corect / al doilea / al\n"
    "treilea din bancă. Discriminare: corelația punctelor întrebării cu restul testului; Eficiență:\n"
    "covarianța lor față de cea mai mare posibilă; amândouă de la 5 teste în sus. Semn R: un răspuns\n"
    "greșit a fost ales mai des decât cel corect; D: discriminare negativă; amândouă arată o întrebare\n"
    "al cărei răspuns corect poate fi trecut greșit în bancă. Semnele cer 5 teste: sub ele, un punct.\n";

// One student's tests, for the sections per student: names alike without regard to
// case and blanks, in the order first met.
struct StudentTests {
    std::string name;  // as first met
    std::vector<const ReportRow*> rows;
    std::vector<const BrokenOff*> broken_off;
};
std::vector<StudentTests> students_of(const SubjectReport& report);

// How one question of a test went, in words: "corect", "greșit", "corect, târziu",
// "greșit, târziu", "expirat".
std::string_view outcome_words(Outcome outcome);
// An answer's text from the bank, or "răspunsul 2 din bancă" when the bank lacks it.
std::string answer_text(const RecordTexts& texts, int answer);
// The bank's own text of that answer; empty when the bank lacks it.
std::string_view stored_answer(const RecordTexts& texts, int answer);
