// The quiz flow through the scripted device: the question screens, the final screen,
// the name, and the banks the quiz refuses.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "console/console.h"
#include "quiz/quiz_flow.h"
#include "quiz/quiz.h"
#include "tests/quiz/quiz_fixture.h"
#include "tests/support/scripted_device.h"
#include "tests/support/special_files.h"
#ifndef _WIN32
#include "tests/support/transfer_failure.h"
#endif

namespace {

constexpr uint32_t SEED = 20261222;
const std::string PROMPT = "          RASPUNS CORECT 1 / 2 / 3 ?      ";

// `text` placed from `column` on a row that already holds `row`.
std::string at_column(std::string row, int column, const std::string& text) {
    row.resize(static_cast<std::size_t>(column - 1), ' ');
    return row + text;
}

std::string stored_answer(int record, int stored) { return sample_texts(record)[static_cast<std::size_t>(stored)]; }

class QuizFlowTest : public QuizBankTest {
protected:
    QuizFlowTest() : QuizBankTest(SEED) {}
};

struct FinalCase {
    const char* what;
    const char* pattern;
    const char* grade;
    bool top_grade;
};

const FinalCase FINAL_CASES[] = {
    {"ten correct in time: the top grade line", "cccccccccc", "10.0", true},
    {"one correct answer late: 9.5 and no top grade line", "cccccccccl", "9.5", false},
    {"all wrong: 0.0", "wwwwwwwwww", "0.0", false},
    {"a mix of every outcome", "cxcwclcccc", "7.5", false},
};

TEST_F(QuizFlowTest, FinalScreenAndLogLineFollowTheAnswers) {
    for (const FinalCase& c : FINAL_CASES) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(TEST_BUILD.log_name);
        script_reset();
        script_pattern("Ion Pop", c.pattern, slots);
        script_keys(" ", 10'000'000);  // the key that ends the final screen
        ASSERT_EQ(run_seeded_test(TEST_BUILD, SEED), 0);

        std::string grade = c.grade;
        EXPECT_EQ(script_row(1), "Ion Pop");
        EXPECT_EQ(script_row(4), c.top_grade ? at_column("", 27, " F O A R T E    B I N E") : "");
        for (int row : {2, 3, 5, 6, 7, 8, 10}) EXPECT_EQ(script_row(row), "") << "row " << row;
        EXPECT_EQ(script_row(9), at_column("", 31, "NOTA : " + grade));
        EXPECT_EQ(read_file(TEST_BUILD.log_name), "Ion Pop" + std::string(23, ' ') + grade + " / 10 intr.\r\n");
    }
}

struct StopCase {
    const char* what;
    const char* name;
    const char* before;  // the questions answered before the one shown
    const char* grade;   // the grade line of the question shown
};

const StopCase STOP_CASES[] = {
    {"first question shows 0.0", "Ion Pop", "", "0.0"},
    {"an empty name leaves row 1 blank; grade after three questions", "", "cwc", "2.0"},
    {"the tenth question shows the grade after nine, a late one among them", "Maria Ionescu", "cclcccccc", "8.5"},
};

// A question screen whole, rows 1 to 18: the script ends while the question waits, so
// it expires and the program ends at the wait that follows.
TEST_F(QuizFlowTest, QuestionScreenShowsNameGradeNumberQuestionAndAnswers) {
    for (const StopCase& c : STOP_CASES) {
        SCOPED_TRACE(c.what);
        script_reset();
        script_pattern(c.name, c.before, slots);
        ASSERT_EQ(run_seeded_test(TEST_BUILD, SEED), 255);

        int q = static_cast<int>(std::string(c.before).size()) + 1;
        int record = test_quiz().drawn_numbers[q - 1];
        ASSERT_EQ(test_quiz().question_no, q);
        std::vector<std::string> expected(19);
        expected[1] = at_column(c.name, 60, "T = 180/ 180");
        expected[2] = at_column(std::string("NOTA = ") + c.grade, 55, "!! Ati depasit 2 minute !!");
        expected[5] = " INTREBAREA NR.  " + std::to_string(q);
        expected[7] = "Intrebarea " + std::to_string(record);
        for (int slot = 1; slot <= 3; ++slot)
            expected[static_cast<std::size_t>(8 + 2 * slot)] =
                std::to_string(slot) + ".   " + stored_answer(record, test_quiz().answer_order[slot - 1]);
        expected[18] = PROMPT + "          TIMP EXPIRAT";
        for (int row = 1; row <= 18; ++row) EXPECT_EQ(script_row(row), expected[static_cast<std::size_t>(row)]) << "row " << row;
        EXPECT_EQ(test_quiz().answer_order[static_cast<std::size_t>(slots[static_cast<std::size_t>(q - 1)] - 1)], 1);
        EXPECT_EQ(read_file(TEST_BUILD.log_name), "") << "a test broken off leaves no line";
        EXPECT_NE(read_file("TEST.csv").find(",quiz_test," + std::string(c.name) + ",,,,,,,,,started,"), std::string::npos)
            << "but its start row";
    }
}

TEST_F(QuizFlowTest, LongNameIsCutAndItsRestDoesNotAnswer) {
    std::string typed = std::string(40, 'N') + std::string(10, '1');
    script_line(typed);
    ASSERT_EQ(run_seeded_test(TEST_BUILD, SEED), 255);
    EXPECT_EQ(counted_view(test_quiz().student_name), std::string(40, 'N'));
    EXPECT_EQ(script_row(1), at_column(std::string(40, 'N'), 60, "T = 180/ 180"));
    EXPECT_EQ(test_quiz().question_no, 1);
    EXPECT_EQ(script_row(18), PROMPT + "          TIMP EXPIRAT");
}

// The wait takes the first code of a two-code key; its second code answers the next
// question at once, and after the tenth one ends the final screen without a pause.
TEST_F(QuizFlowTest, TwoCodeKeysCarryTheirSecondCodeOn) {
    script_line("Ion Pop");
    script_keys(std::to_string(slots[0]));
    script_scan(static_cast<uint8_t>('0' + slots[1]));  // wait of 1, then answers 2
    script_keys(" ");
    for (std::size_t q = 2; q < 9; ++q) {
        script_keys(std::to_string(slots[q]));
        script_keys(" ");
    }
    script_keys(std::to_string(slots[9]));
    script_scan(0x48);  // wait of 10; its second code ends the final screen
    ASSERT_EQ(run_seeded_test(TEST_BUILD, SEED), 0);
    EXPECT_EQ(script_row(9), at_column("", 31, "NOTA : 10.0"));
}

TEST_F(QuizFlowTest, ReadOnlyBankOfTenRecordsAsksEachRecordOnce) {
    write_bank(TEST_BUILD.bank_name, 10);
    ASSERT_EQ(chmod(TEST_BUILD.bank_name, 0444), 0);
    script_whole_test("Ion Pop", std::string(10, '1'));
    ASSERT_EQ(script_run([] { test_quiz().build = &TEST_BUILD; quiz_main(test_quiz()); }), 0);
    std::vector<int> drawn(test_quiz().drawn_numbers, test_quiz().drawn_numbers + QUESTIONS_PER_TEST);
    std::sort(drawn.begin(), drawn.end());
    std::vector<int> all(10);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(drawn, all);
}

// A length byte above its field's capacity shows the field and nothing past it.
TEST_F(QuizFlowTest, OverLongLengthBytesShowOnlyTheField) {
    std::vector<QuestionRecord> records(10);
    for (QuestionRecord& r : records) {
        r.question.length = 255;
        std::fill(std::begin(r.question.text), std::end(r.question.text), 'Q');
        for (int k = 0; k < 3; ++k) {
            r.answers[k].length = 200;
            std::fill(std::begin(r.answers[k].text), std::end(r.answers[k].text), static_cast<uint8_t>('A' + k));
        }
    }
    write_records(TEST_BUILD.bank_name, records);
    script_line("Ion Pop");
    ASSERT_EQ(run_seeded_test(TEST_BUILD, SEED), 255);
    EXPECT_EQ(script_row(7), std::string(80, 'Q'));
    EXPECT_EQ(script_row(8), std::string(40, 'Q'));
    char first = static_cast<char>('A' + test_quiz().answer_order[0] - 1);
    EXPECT_EQ(script_row(11), "1.   " + std::string(75, first));
    EXPECT_EQ(script_row(12), std::string(5, first));
}

// Keys typed ahead stay queued: the wait after question 1 takes one key, the next key
// answers question 2 at its first poll, with the full point, before its clock moves.
TEST_F(QuizFlowTest, KeysTypedAheadAnswerTheNextQuestion) {
    script_line("Ion Pop");
    script_keys(std::to_string(slots[0]) + " " + std::to_string(slots[1]));
    for (std::size_t q = 2; q < 10; ++q)
        script_keys(std::string(1, ' ').append(std::to_string(slots[q])), 1000 * static_cast<int64_t>(q));
    script_keys("  ", 20'000);
    ASSERT_EQ(run_seeded_test(TEST_BUILD, SEED), 0);
    EXPECT_EQ(script_row(9), at_column("", 31, "NOTA : 10.0"));
    // Question 2 is answered in its first window: its count never passes 1.
    std::string shown = script_output();
    std::size_t second = shown.find(" INTREBAREA NR.  2");
    std::size_t third = shown.find(" INTREBAREA NR.  3");
    ASSERT_NE(second, std::string::npos);
    std::string screen2 = shown.substr(second, third - second);
    EXPECT_NE(screen2.find(std::to_string(slots[1]) + "          RASPUNS CORECT"), std::string::npos) << screen2;
    EXPECT_NE(screen2.find("T = 1/"), std::string::npos) << screen2;
    EXPECT_EQ(screen2.find("T = 2/"), std::string::npos) << screen2;
}

struct WrapCase {
    const char* what;
    int question_length;
    int answer_length;
};

// Rows 7 to 21 hold the question and the answers however they wrap; the prompt, the
// key and the outcome stand together on row 22 and the grade counts the answer.
const WrapCase WRAP_CASES[] = {
    {"a question of 120 and answers of 80 wrap onto a second row", 120, 80},
    {"a question and answer rows of exactly 80 columns end at column 1 of the next row", 80, 75},
};

TEST_F(QuizFlowTest, OutcomeFollowsThePromptAfterTextsThatWrap) {
    for (const WrapCase& c : WRAP_CASES) {
        SCOPED_TRACE(c.what);
        std::vector<QuestionRecord> records(10);
        for (QuestionRecord& r : records) {
            r.question.length = static_cast<uint8_t>(c.question_length);
            std::fill(std::begin(r.question.text), std::end(r.question.text), 'Q');
            for (int k = 0; k < 3; ++k) {
                r.answers[k].length = static_cast<uint8_t>(c.answer_length);
                std::fill(std::begin(r.answers[k].text), std::end(r.answers[k].text), static_cast<uint8_t>('A' + k));
            }
        }
        write_records(TEST_BUILD.bank_name, records);
        script_reset();
        script_line("Ion Pop");
        script_keys("1");
        ASSERT_EQ(run_seeded_test(TEST_BUILD, SEED), 255) << "the keys end at the wait after question 1";
        int correct = 0;
        for (int slot = 1; slot <= 3; ++slot)
            if (test_quiz().answer_order[slot - 1] == 1) correct = slot;
        ASSERT_NE(correct, 0);
        std::string outcome = correct == 1 ? "1          RASPUNS CORECT" : "1          RASPUNS INCORECT";
        EXPECT_EQ(script_row(22), PROMPT + outcome) << script_output();
        EXPECT_EQ(script_row(21), "");
        EXPECT_EQ(script_row(23), "");
    }
}

// The terminal gone in the middle of a test: the next check stops the program with
// the write's number, nothing more is shown and the log gets no line. Each answer comes
// a second into its question, so that the question is on the terminal before it.
TEST_F(QuizFlowTest, ConsoleWriteFailingStopsTheTest) {
    script_line("Ion Pop");
    for (int q = 1; q <= QUESTIONS_PER_TEST; ++q) {
        script_keys("1", q * 1000);
        script_keys(" ", q * 1000);
    }
    script_keys(" ", 11000);
    script_fail_output_after(" INTREBAREA NR.  3");
    EXPECT_EQ(run_seeded_test(TEST_BUILD, SEED), 162);
    EXPECT_EQ(test_quiz().question_no, 3);
    EXPECT_EQ(script_output().find("RASPUNS CORECT 1 / 2 / 3", script_output().find(" INTREBAREA NR.  3")),
              std::string::npos);
    EXPECT_EQ(read_file(TEST_BUILD.log_name), "");
}

#ifndef _WIN32
// A question's record that the disk fails part-way stops the test with the disk's error,
// as a record it fails at once does, and no question is put.
TEST_F(QuizFlowTest, AQuestionThatTheDiskFailsPartWayStopsWithItsError) {
    script_whole_test("Ion Pop", std::string(10, '1'));
    int code;
    {
        TransferFailure failure(Transfer::READ_AT, 1, 100);
        ASSERT_TRUE(failure.ready());
        code = run_seeded_test(TEST_BUILD, SEED);
    }
    EXPECT_EQ(code, RUN_ERROR_GENERAL_FAILURE);
    std::string shown = script_output();
    EXPECT_NE(shown.find(screen_bytes_of("nu poate fi folosită (eroarea 162: defect general)")), std::string::npos) << shown;
    EXPECT_NE(shown.find("Runtime error 162 at "), std::string::npos) << shown;
    EXPECT_EQ(shown.find("RASPUNS CORECT"), std::string::npos) << shown;
    EXPECT_EQ(read_file(TEST_BUILD.log_name), "");
}
#endif

// A disk with room for the bank but not for one more page: the log's line cannot be
// put on it, the program stops with 101 before the final console().screen.
TEST_F(QuizFlowTest, LogOnAFullDiskStopsWithoutTheFinalScreen) {
    if (!enter_small_disk(scratch, 4096)) GTEST_SKIP() << "needs a small tmpfs (run as root)";
    write_bank(TEST_BUILD.bank_name, 10);
    script_reset();
    script_whole_test("Ion Pop", std::string(10, '1'));
    EXPECT_EQ(run_seeded_test(TEST_BUILD, SEED), 101);
    std::string shown = script_output();
    EXPECT_NE(shown.find("Runtime error 101 at "), std::string::npos) << shown;
    EXPECT_EQ(shown.find("NOTA : "), std::string::npos) << "no final screen";
    EXPECT_EQ(read_file(TEST_BUILD.log_name), "");
}

struct BankCase {
    const char* what;
    int whole_records;  // -1: no bank
    int extra_bytes;    // an incomplete record after them
    int code;
    std::function<bool()> make = nullptr;  // makes the bank some other way
    const char* words = "";                // what the line before the stop's says (UTF-8)
};

const BankCase BANK_CASES[] = {
    {"no bank", -1, 0, 2, nullptr, "Banca de întrebări TEST.REQ nu este în dosarul "},
    {"an empty bank", 0, 0, 100, nullptr,
     "Banca de întrebări TEST.REQ: banca are doar 0 întrebări; un test are nevoie de cel puțin 10 (eroarea 100: "
     "citirea a eșuat). Adăugați întrebări cu editorul sau cu banktext import."},
    {"nine records cannot give ten questions", 9, 0, 100, nullptr,
     "Banca de întrebări TEST.REQ: banca are doar 9 întrebări; un test are nevoie de cel puțin 10"},
    {"nine records and an incomplete tenth", 9, 300, 100, nullptr,
     "Banca de întrebări TEST.REQ: banca are doar 9 întrebări; un test are nevoie de cel puțin 10"},
};

// Stopped right after the count, before the screen is cleared or the name is asked.
TEST_F(QuizFlowTest, BanksThatCannotGiveATestStopBeforeTheScreen) {
    std::vector<BankCase> cases(std::begin(BANK_CASES), std::end(BANK_CASES));
    // Never opened, so never waited on; a bank too large to number counts nothing.
    for (SpecialFile kind : special_files_made_here())
        cases.push_back({special_file_kind(kind), -1, 0, 5, [kind] { return make_special_file(TEST_BUILD.bank_name, kind); }});
    if (huge_sparse_files_made_here())
        cases.push_back({"more records than a record number holds", -1, 0, 156,
                         [] { return make_huge_sparse_file(TEST_BUILD.bank_name); }});
    for (const BankCase& c : cases) {
        SCOPED_TRACE(c.what);
        remove_path(TEST_BUILD.bank_name);
        if (c.make) {
            ASSERT_TRUE(c.make());
        }
        if (c.whole_records >= 0) {
            write_bank(TEST_BUILD.bank_name, c.whole_records);
            std::string bytes = read_file(TEST_BUILD.bank_name) + std::string(static_cast<std::size_t>(c.extra_bytes), 'x');
            write_file(TEST_BUILD.bank_name, bytes);
        }
        script_reset();
        script_line("Ion Pop");
        EXPECT_EQ(script_run([] { test_quiz().build = &TEST_BUILD; quiz_main(test_quiz()); }), c.code);
        char start[32];
        std::snprintf(start, sizeof start, "Runtime error %03d at ", c.code);
        // Nothing before the line in words, and the stop's own line last.
        std::string shown = script_output();
        EXPECT_EQ(shown.rfind(screen_bytes_of(c.words), 0), 0u) << shown;
        std::size_t last_line = shown.rfind("\r\n", shown.size() - 3);
        ASSERT_NE(last_line, std::string::npos) << shown;
        EXPECT_EQ(shown.substr(last_line + 2, 21), start) << shown;
        if (c.code == 2) {
            EXPECT_NE(shown.find(screen_bytes_of("; banca de exemplu este ")), std::string::npos) << shown;
        }
        // The stop leaves the bank open, as a process's end would close it: closed here,
        // so that the next case may remove the name (Windows keeps an open file's name).
        if (test_quiz().bank.open) close_bank(test_quiz().bank);
        console().io_result();
    }
}

// A log or journal name that stands for no regular file is never opened, so a FIFO
// there cannot hold the quiz: it stops with 5 before a question is put.
TEST_F(QuizFlowTest, LogOrJournalThatIsNoFileStopsWith5BeforeTheQuestions) {
    write_bank(TEST_BUILD.bank_name, 12);
    for (const char* name : {"TEST.prn", "TEST.csv"}) {
        for (SpecialFile kind : special_files_made_here()) {
            SCOPED_TRACE(std::string(name) + " " + special_file_kind(kind));
            for (const char* made : {"TEST.prn", "TEST.csv"}) remove_path(made);
            ASSERT_TRUE(make_special_file(name, kind));
            script_reset();
            script_whole_test("Ion Pop", "1111111111");
            EXPECT_EQ(script_run([] { test_quiz().build = &TEST_BUILD; quiz_main(test_quiz()); }), 5);
            EXPECT_NE(script_output().find("Runtime error 005 at "), std::string::npos);
            EXPECT_EQ(script_output().find("INTREBAREA"), std::string::npos) << script_output();
        }
    }
}

}  // namespace
