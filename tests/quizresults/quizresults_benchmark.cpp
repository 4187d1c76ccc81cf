// quizresults on a year of results: generated logs and journals of 1,000, 10,000 and
// 100,000 tests, each read by the real program and, in turn in the same run, by a plain
// reading of the same files (`cat` of the log and the journal into `wc -l`). It prints,
// per size and report, the journal's rows, the program's time, its time per row, the
// floor's time, the ratio and the program's peak memory. Not a test: the figures depend
// on the machine, and nothing here asserts a time.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bank/exam_size.h"
#include "bank/record_layout.h"
#include "results/journal_format.h"
#include "results/results_line.h"
#include "tests/support/bank_builder.h"
#include "tests/support/measured_run.h"
#include "tests/support/test_files.h"

namespace {

constexpr int RUNS = 5;
// The usual bank, and the fullest: every record a test can draw, each text at its
// full length, so that every record is asked and its texts held.
constexpr int BANK_RECORDS = 400;
constexpr int FULL_BANK_RECORDS = MAX_DRAWN_RECORDS;
constexpr int STUDENTS_PER_CLASS = 25;

// A small generator of fixed numbers, so that every run reads the same files.
class Numbers {
public:
    unsigned next(unsigned below) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state_ >> 33) % below;
    }

private:
    unsigned long long state_ = 23;
};

std::string two_digits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// A time as the quiz writes it, `minutes` after the year's first test.
std::string time_text(long minutes, int seconds) {
    long day = minutes / (10 * 60), minute_of_day = 8 * 60 + minutes % (10 * 60);
    int month = static_cast<int>(day / 28) % 12 + 1, day_of_month = static_cast<int>(day % 28) + 1;
    return "2026-" + two_digits(month) + "-" + two_digits(day_of_month) + "T" +
           two_digits(static_cast<int>(minute_of_day / 60)) + ":" + two_digits(static_cast<int>(minute_of_day % 60)) +
           ":" + two_digits(seconds) + "+02:00";
}

// The student's name in UTF-8 for the journal and in code page 852 for the log.
struct Student {
    std::string utf8, logged;
};

Student student_of(int n, const std::string& prefix) {
    std::string number = std::to_string(n);
    // Every seventh name begins with Ş (0xB8 in the log's code page), as names do.
    if (n % 7 == 0) return {"Ştefan " + prefix + number, "\xb8tefan " + prefix + number};
    return {"Elev " + prefix + number, "Elev " + prefix + number};
}

// Three in five answered right in time, one in four wrong, and one in twenty each right
// late, wrong late and expired.
int drawn_outcome(Numbers& numbers) {
    unsigned n = numbers.next(20);
    if (n < 12) return OUTCOME_CORRECT;
    if (n < 17) return OUTCOME_WRONG;
    return n == 17 ? OUTCOME_LATE_CORRECT : n == 18 ? OUTCOME_LATE_WRONG : OUTCOME_EXPIRED;
}

void add_log_line(std::string& log, const std::string& name, int tenths) {
    log += name;
    log.append(name.size() < 30 ? 30 - name.size() : 1, ' ');
    log += grade_text(tenths) + " / " + std::to_string(QUESTIONS_PER_TEST) + " intr.\r\n";
}

struct Files {
    std::string log, journal;
    long rows = 0;  // the journal's rows, the header aside
};

// A year of one subject's tests: a start row and ten question rows each, as the quiz
// appends them; the log's names are the journal's, or (`other_names`) of another class,
// so that no line finds its test. The questions are drawn from a bank of `bank_records`.
Files year_of(int tests, bool other_names, int bank_records) {
    Files files;
    files.journal = std::string("finished,program,name,grade,question,record,bank,slot,answer,correct,ticks,outcome,") +
                    "started\n";
    Numbers numbers;
    const std::string_view outcomes[] = {JOURNAL_OUTCOMES[OUTCOME_CORRECT], JOURNAL_OUTCOMES[OUTCOME_WRONG],
                                         JOURNAL_OUTCOMES[OUTCOME_LATE_CORRECT], JOURNAL_OUTCOMES[OUTCOME_LATE_WRONG],
                                         JOURNAL_OUTCOMES[OUTCOME_EXPIRED]};
    int classes = std::max(1, tests / (STUDENTS_PER_CLASS * 4));
    for (int t = 0; t < tests; ++t) {
        unsigned students = static_cast<unsigned>(classes * STUDENTS_PER_CLASS);
        Student student = student_of(static_cast<int>(numbers.next(students)), "");
        std::string started = time_text(t, 0), finished = time_text(t, 30 + static_cast<int>(numbers.next(29)));
        std::string_view start_fields[JOURNAL_COLUMN_COUNT] = {};
        start_fields[JOURNAL_PROGRAM] = "quiz_isdncid";
        start_fields[JOURNAL_NAME] = student.utf8;
        start_fields[JOURNAL_OUTCOME] = JOURNAL_STARTED_OUTCOME;
        start_fields[JOURNAL_STARTED] = started;
        append_csv_row(files.journal, start_fields);
        int outcome_of[QUESTIONS_PER_TEST], tenths = 0;
        for (int& o : outcome_of) {
            o = drawn_outcome(numbers);
            tenths += o == OUTCOME_CORRECT ? 10 : o == OUTCOME_LATE_CORRECT ? 5 : 0;
        }
        std::string grade = grade_text(tenths);
        unsigned first = numbers.next(static_cast<unsigned>(bank_records - QUESTIONS_PER_TEST));
        for (int q = 1; q <= QUESTIONS_PER_TEST; ++q) {
            int o = outcome_of[q - 1];
            bool expired = o == OUTCOME_EXPIRED, correct = o == OUTCOME_CORRECT || o == OUTCOME_LATE_CORRECT;
            std::string question = std::to_string(q), record = std::to_string(first + static_cast<unsigned>(q));
            std::string slot = expired ? "" : std::to_string(1 + numbers.next(3));
            std::string answer = expired ? "" : correct ? "1" : std::to_string(2 + numbers.next(2));
            bool late = o == OUTCOME_LATE_CORRECT || o == OUTCOME_LATE_WRONG;
            std::string ticks = std::to_string(expired ? 180 : late ? 121 + numbers.next(59) : 1 + numbers.next(119));
            const std::string_view fields[JOURNAL_COLUMN_COUNT] = {
                finished, "quiz_isdncid", student.utf8, grade, question, record, "ISDNCID.REQ",
                slot, answer, correct ? "1" : "0", ticks, outcomes[o], started,
            };
            append_csv_row(files.journal, fields);
        }
        files.rows += 1 + QUESTIONS_PER_TEST;
        add_log_line(files.log, other_names ? student_of(t, "alt ").logged : student.logged, tenths);
    }
    return files;
}

// One child in `folder`, its output thrown away; -1 seconds when it failed.
MeasuredRun run_child(const std::string& folder, const std::vector<std::string>& words) {
    MeasuredRun run = run_measured(folder, words, "/dev/null", "");
    if (run.exit_code != 0) {
        std::fprintf(stderr, "%s ended with %d\n", words[0].c_str(), run.exit_code);
        run.seconds = -1.0;
    }
    return run;
}

// The bank the journal's records are of: short texts, or each as long as it can be.
std::string bank_of_the_year(int records, bool full_texts) {
    auto text = [full_texts](std::string words, int capacity) {
        if (full_texts) words.resize(static_cast<std::size_t>(capacity), '.');
        return words;
    };
    const int question = STANDARD_RECORD.question_capacity, answer = STANDARD_RECORD.answer_capacity;
    std::string bank;
    for (int k = 1; k <= records; ++k) {
        std::string n = std::to_string(k);
        bank += record_bytes(STANDARD_RECORD, {text("Intrebarea " + n, question), text("corect " + n, answer),
                                               text("gresit " + n + " a", answer), text("gresit " + n + " b", answer)});
    }
    return bank;
}

// A year to measure on: its size, whose names its log holds, and its bank.
struct Year {
    int tests;
    bool other_names;
    bool full_bank;
};

struct Report {
    const char* what;
    std::vector<std::string> options;
};

}  // namespace

int main(int argc, char** argv) {
    // `--write TESTS FOLDER [--other-names] [--full-bank]` only writes the files of that
    // many tests and their bank there (with log names the journal lacks; of the fullest
    // bank), to look at or to profile the program on; a program named alone is measured
    // in place of the one built beside (another build of it, to compare).
    if (argc >= 4 && std::string_view(argv[1]) == "--write") {
        Year year{std::atoi(argv[2]), false, false};
        for (int k = 4; k < argc; ++k) {
            std::string_view option = argv[k];
            if (option == "--other-names") year.other_names = true;
            else if (option == "--full-bank") year.full_bank = true;
            else return 2;
        }
        int records = year.full_bank ? FULL_BANK_RECORDS : BANK_RECORDS;
        Files files = year_of(year.tests, year.other_names, records);
        write_file(std::string(argv[3]) + "/ISDN.prn", files.log);
        write_file(std::string(argv[3]) + "/ISDN.csv", files.journal);
        write_file(std::string(argv[3]) + "/ISDNCID.REQ", bank_of_the_year(records, year.full_bank));
        return 0;
    }
    char folder_template[] = "/tmp/quizresults_benchmark_XXXXXX";
    if (mkdtemp(folder_template) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = folder_template;
    const std::string program = argc == 2 ? argv[1] : QUIZRESULTS;
    const Report reports[] = {
        {"the tests", {}},
        {"--questions", {"--questions"}},
        {"--html", {"--html", "raport.html"}},
        {"--excel", {"--excel", "note.csv"}},
        {"--questions --excel", {"--questions", "--excel", "note.csv"}},
    };
    const std::vector<std::string> floor = {"/bin/sh", "-c", "cat ISDN.prn ISDN.csv | wc -l"};
    std::printf("%s\nMedians of %d runs, the program and the floor in turn (floor: %s).\n", program.c_str(), RUNS,
                floor[2].c_str());
    std::printf("Rows: the journal's, a start row and ten question rows a test. Bank: %d records of short texts,\n"
                "or (full) all %d, each text at its full length.\n",
                BANK_RECORDS, FULL_BANK_RECORDS);
    std::printf("%-8s %-12s %-5s %-20s %9s %9s %8s %9s %6s %9s\n", "tests", "names", "bank", "report", "rows",
                "time s", "us/row", "floor s", "ratio", "peak MiB");
    const Year years[] = {{1000, false, false},   {1000, true, false},   {10000, false, false},
                          {10000, true, false},   {100000, false, false}, {100000, true, false},
                          {100000, false, true}};
    for (const Year& year : years) {
        // The texts are given up before the runs: a child's peak memory counts the
        // pages it shared with this process until it ran the program.
        int records = year.full_bank ? FULL_BANK_RECORDS : BANK_RECORDS;
        long rows = 0;
        {
            Files files = year_of(year.tests, year.other_names, records);
            write_file(folder + "/ISDN.prn", files.log);
            write_file(folder + "/ISDN.csv", files.journal);
            rows = files.rows;
        }
        write_file(folder + "/ISDNCID.REQ", bank_of_the_year(records, year.full_bank));
        for (const Report& report : reports) {
            std::vector<std::string> words = {program};
            words.insert(words.end(), report.options.begin(), report.options.end());
            std::vector<double> program_times, floor_times;
            long peak = 0;
            for (int run = 0; run < RUNS; ++run) {
                MeasuredRun measured = run_child(folder, words);
                MeasuredRun plain = run_child(folder, floor);
                if (measured.seconds < 0 || plain.seconds < 0) return 1;
                program_times.push_back(measured.seconds);
                floor_times.push_back(plain.seconds);
                peak = std::max(peak, measured.peak_kib);
            }
            double time = median(program_times), floor_time = median(floor_times);
            std::printf("%-8d %-12s %-5s %-20s %9ld %9.3f %8.3f %9.3f %6.2f %9.1f\n", year.tests,
                        year.other_names ? "of another" : "matching", year.full_bank ? "full" : "400",
                        report.what, rows, time,
                        1e6 * time / static_cast<double>(rows), floor_time, time / floor_time,
                        static_cast<double>(peak) / 1024.0);
            std::fflush(stdout);
        }
    }
    std::string remove = "rm -rf " + folder;
    return std::system(remove.c_str()) == 0 ? 0 : 1;
}
