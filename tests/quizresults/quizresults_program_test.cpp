// The built quizresults on a class's log, journal and bank, as a teacher runs it.
#include <gtest/gtest.h>

#include <string>

#include "bank/record_layout.h"
#include "tests/quiz/sample_record.h"
#include "tests/quizresults/class_results.h"
#include "tests/support/bank_builder.h"
#include "tests/support/program_run.h"

namespace {

class QuizresultsProgram : public ClassResultsFolder {
protected:
    ProgramRun run(const std::string& arguments, const std::string& setup = "") {
        return run_tool(QUIZRESULTS, folder, arguments, "", setup);
    }
};

// Ion's test took 12:30 from his name to his grade; Ştefan's, before the quiz kept start
// times, has no duration; Maria began and never finished. The deviation of 9, 10, 4.5 is
// sqrt(17.1667 / 2) = 2.93. Over the ten positions of the two tests in the journal
// (totals 10 and 5, variance 12.5; five positions where one was right and one not,
// variance 0.5 each) alpha is 10/9 × (1 − 2.5 / 12.5) = 0.89 and the standard error of
// measurement sqrt(12.5) × sqrt(1 − 0.8889) = 1.18.
TEST_F(QuizresultsProgram, TableSummaryAndHistogramOfEveryLogInTheFolder) {
    ProgramRun r = run("");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "=== ISDN.prn ===\n"
              "Data și ora        Durata  Nume                                      Nota\n"
              "                           Ana                                        9.0\n"
              "2026-12-23 09:15           Ştefan                                    10.0\n"
              "2026-12-23 10:40    12:30  Ion                                        4.5\n"
              "\n"
              "Începute și neterminate:\n"
              "2026-12-23 10:50           Maria                                     quiz_isdncid\n"
              "\n"
              "Numărate: toate testele; începute și neterminate: 1\n"
              "Teste: 3   media: 7.83   mediana: 9.00   cea mai mică: 4.5   cea mai mare: 10.0\n"
              "Abaterea standard: 2.93   au luat cel puțin 5.0: 2 din 3\n"
              "Din 2 teste cu jurnal: alfa Cronbach 0.89, eroarea standard de măsurare 1.18\n"
              "Histograma notelor:\n"
              "   0.0-0.5 │\n"
              "   1.0-1.5 │\n"
              "   2.0-2.5 │\n"
              "   3.0-3.5 │\n"
              "   4.0-4.5 │████████████████████████████████████████ 1\n"
              "   5.0-5.5 │\n"
              "   6.0-6.5 │\n"
              "   7.0-7.5 │\n"
              "   8.0-8.5 │\n"
              "   9.0-9.5 │████████████████████████████████████████ 1\n"
              "  10.0     │████████████████████████████████████████ 1\n"
              "\n");
    EXPECT_EQ(r.err, "quizresults: ISDN.prn:3: nu este un rând de rezultat; e sărit\n");
}

// The log named in another case is found, and named as it is; the rows keep the
// journal's times and say where each test came from.
TEST_F(QuizresultsProgram, CsvRowsForASpreadsheet) {
    ProgramRun r = run("--csv isdn.PRN");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "log,date,name,grade,started,seconds,folder,counted\n"
              "ISDN.prn,,Ana,9.0,,,.,1\n"
              "ISDN.prn,2026-12-23T09:15:00+02:00,Ştefan,10.0,,,.,1\n"
              "ISDN.prn,2026-12-23T10:40:30+02:00,Ion,4.5,2026-12-23T10:28:00+02:00,750,.,1\n");
}

// Ion missed records 3, 4, 6 (expired), 10 and 12, which only he was asked: 12 comes
// first (no points), the records both got right last. Each was asked fewer than five
// times, so no question is marked: a dot says so. How often each stored answer was
// chosen shows as right/second/third.
TEST_F(QuizresultsProgram, QuestionsHardestFirstWithTheirText) {
    ProgramRun r = run("--questions");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::size_t table = r.out.find(
        "Banca         Nr.  Puse  Ușurința  La timp  Târzii  Expirate  Tacte     Alese  Discr.  Efic.  Semn  Întrebarea\n");
    ASSERT_NE(table, std::string::npos) << r.out;
    std::string rows = r.out.substr(table);
    const char* in_order[] = {
        "ISDNCID.REQ    12     1        0%       0%      0%        0%    6.0     0/1/0       -      -  .     Intrebarea 12 șțȘȚ\n",
        "ISDNCID.REQ     3     2       50%      50%      0%        0%    5.0     1/1/0       -      -  .     Intrebarea 3\n",
        "ISDNCID.REQ     6     2       50%      50%      0%       50%   92.0     1/0/0       -      -  .     Intrebarea 6\n",
        "ISDNCID.REQ    10     2       50%",
        "ISDNCID.REQ     1     1      100%",
        "ISDNCID.REQ    11     1      100%",
    };
    std::size_t at = 0;
    for (const char* row : in_order) {
        std::size_t found = rows.find(row);
        ASSERT_NE(found, std::string::npos) << row << "\n" << rows;
        EXPECT_GE(found, at) << row;
        at = found;
    }

    // The same figures as CSV, one row a question.
    ProgramRun csv = run("--questions --csv");
    EXPECT_EQ(csv.exit_code, 0) << csv.err;
    EXPECT_TRUE(csv.out.starts_with("subject,bank,record,asked,facility,right_in_time,late,expired,mean_ticks,"
                                    "chosen_1,chosen_2,chosen_3,discrimination,efficiency,marks,question\n"
                                    "ISDN,ISDNCID.REQ,12,1,0.000,0.000,0.000,0.000,6.0,0,1,0,,,.,Intrebarea 12 șțȘȚ\n"))
        << csv.out;
    EXPECT_NE(csv.out.find("ISDN,ISDNCID.REQ,6,2,0.500,0.500,0.000,0.500,92.0,1,0,0,,,.,Intrebarea 6\n"),
              std::string::npos)
        << csv.out;
}

// A student found without regard to case and diacritics: only his tests, each with its
// ten questions, the answer chosen and the right one from the bank.
TEST_F(QuizresultsProgram, OneStudentWithEachAnswer) {
    ProgramRun r = run("--student ' ION '");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("2026-12-23 10:40    12:30  Ion                                        4.5\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Ana"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Maria"), std::string::npos) << r.out;
    std::size_t section = r.out.find("--- Ion ---\n");
    ASSERT_NE(section, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--- Ion ---\n"
                         "Testul din 2026-12-23 10:40, durata 12:30, nota 4.5\n"
                         "   1. Intrebarea 3\n"
                         "      greșit, 6 tacte; ales: gresit 3 a; corect: corect 3\n"
                         "   2. Intrebarea 4\n"
                         "      greșit, 6 tacte; ales: gresit 4 a; corect: corect 4\n"
                         "   3. Intrebarea 5\n"
                         "      corect, 4 tacte; ales: corect 5\n"
                         "   4. Intrebarea 6\n"
                         "      expirat, 180 tacte; corect: corect 6\n"),
              std::string::npos)
        << r.out;

    ProgramRun stefan = run("--student stefan");
    EXPECT_NE(stefan.out.find("--- Ştefan ---\nTestul din 2026-12-23 09:15, nota 10.0\n"), std::string::npos)
        << stefan.out;
    ProgramRun maria = run("--student maria");
    EXPECT_NE(maria.out.find("--- Maria ---\nÎnceput la 2026-12-23 10:50 și neterminat (quiz_isdncid)\n"),
              std::string::npos)
        << maria.out;
}

// Dates as the journal writes them: a day, or a day and a time, each bound taking in the
// whole of the day or minute it names; a line the journal lacks has no date to choose by.
TEST_F(QuizresultsProgram, FromAndToChooseByTheJournalsTimes) {
    const struct {
        const char* arguments;
        std::vector<const char*> present, absent;
    } cases[] = {
        {"--from 2026-12-23T10:00", {"Ion", "Maria"}, {"Ana", "Ştefan"}},
        {"--to '2026-12-23 09:15'", {"Ştefan"}, {"Ana", "Ion", "Maria"}},
        {"--from 2026-12-23 --to 2026-12-23", {"Ştefan", "Ion", "Maria"}, {"Ana"}},
        {"--from 2026-12-24", {"Niciun test.\n"}, {"Ana", "Ştefan", "Ion", "Maria"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        ProgramRun r = run(c.arguments);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        for (const char* text : c.present) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
        for (const char* text : c.absent) EXPECT_EQ(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    }
}

// A lab's PCs each with a folder; one copied twice onto the stick. The copy's tests
// are shown, named as found twice and counted once; the folder of each test is named.
TEST_F(QuizresultsProgram, FoldersOfALabReportTogether) {
    ProgramRun r = run("pc1 pc2 pc1/ISDN.prn",
                       "mkdir pc1 pc2 && mv ISDN.prn ISDN.csv isdncid.req pc1 && cp pc1/ISDN.prn pc1/ISDN.csv pc2");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("quizresults: „pc1/ISDN.prn” e același fișier ca „pc1/ISDN.prn”: e citit o dată\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.starts_with("=== pc1/ISDN.prn, pc2/ISDN.prn ===\n")) << r.out;
    EXPECT_NE(r.out.find("2026-12-23 10:40    12:30  Ion                                        4.5  pc1\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2026-12-23 10:40    12:30  Ion                                        4.5  pc2"
                         "  (găsit și în „pc1”: numărat o dată)\n"),
              std::string::npos)
        << r.out;
    // Ana's line has no time to tell a copy by: she counts in each folder.
    EXPECT_NE(r.out.find("Teste: 4   "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Numărate: toate testele; începute și neterminate: 2\n"), std::string::npos) << r.out;
}

// A log line or a journal row left without its line end is named; so is an end-of-file
// mark that lines follow, and those lines are read.
TEST_F(QuizresultsProgram, TornLinesAndAMarkFollowedByLinesAreNamed) {
    write_file(folder.path + "/ISDN.prn", "Ana" + std::string(27, ' ') + "9.0 / 10 intr.\r\n\x1a" + "Dan" +
                                              std::string(27, ' ') + "7.0 / 10 intr.\r\nIon" + std::string(27, ' ') +
                                              "4.5 / 1");
    write_file(folder.path + "/ISDN.csv", read_file(folder.path + "/ISDN.csv") + "2026-12-23T11:00:00+02:00,quiz_isd");
    ProgramRun r = run("");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err,
              "quizresults: ISDN.prn:3: nu este un rând de rezultat; e sărit\n"
              "quizresults: ISDN.prn:3: rândul nu e întreg (nu are sfârșit de rând)\n"
              "quizresults: ISDN.prn:2: semnul de sfârșit de fișier (0x1A, la octetul 46) e urmat de rânduri; sunt "
              "citite și ele\n"
              "quizresults: ISDN.csv:24: rândul nu e întreg (nu are sfârșit de rând); rândul e sărit\n");
    EXPECT_NE(r.out.find("Dan"), std::string::npos) << r.out;
}

// The sheet for the office suites in Romanian settings: a byte order mark, semicolons,
// decimal commas, dates they read; a name that would be a formula is quoted, in the CSV
// as well, while the journal keeps it as typed.
TEST_F(QuizresultsProgram, ExcelSheetForTheOfficeSuites) {
    write_file(folder.path + "/ISDN.prn", read_file(folder.path + "/ISDN.prn").substr(0, 46 + 47) + "=1+2" +
                                              std::string(26, ' ') + "6.5 / 10 intr.\r\n");
    ProgramRun r = run("--excel note.csv");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Foaia e scrisă în „note.csv”.\n");
    EXPECT_EQ(read_file(folder.path + "/note.csv"),
              "\xEF\xBB\xBFJurnal;Data;Nume;Nota;Început;Durata;Dosar;Numărat\r\n"
              "ISDN.prn;;Ana;9,0;;;.;da\r\n"
              "ISDN.prn;2026-12-23 09:15:00;Ştefan;10,0;;;.;da\r\n"
              "ISDN.prn;;'=1+2;6,5;;;.;da\r\n");
    EXPECT_NE(run("--csv").out.find("ISDN.prn,,'=1+2,6.5,,,.,1\n"), std::string::npos);
}

struct ExitCase {
    const char* what;
    const char* arguments;
    const char* setup;
    int exit_code;
    const char* err_start;
};

const ExitCase EXIT_CASES[] = {
    {"--help", "--help", "", 0, ""},
    {"an unknown option", "--grafic", "", 2, "quizresults: opțiune necunoscută „--grafic”\n"},
    {"--html without its file", "--html", "", 2, "quizresults: --html cere numele paginii\n"},
    {"a log that is not there", "LIPSA.prn ISDN.prn", "", 1, "quizresults: nu pot citi „LIPSA.prn”: fișierul nu există\n"},
    {"a folder with no log", "", "mkdir gol && cd gol", 1, "quizresults: niciun jurnal .prn în dosarul curent\n"},
    {"a page that cannot be written", "--html lipsa/pagina.html", "", 1, "quizresults: nu pot scrie pagina"},
};

TEST_F(QuizresultsProgram, ExitCodes) {
    for (const ExitCase& c : EXIT_CASES) {
        SCOPED_TRACE(c.what);
        ProgramRun r = run(c.arguments, c.setup);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        if (c.exit_code == 0) EXPECT_NE(r.out.find("Folosire: quizresults"), std::string::npos);
        else EXPECT_TRUE(r.err.find(c.err_start) != std::string::npos) << r.err;
    }
    // The log that could be read is still reported.
    EXPECT_NE(run("LIPSA.prn ISDN.prn").out.find("Ştefan"), std::string::npos);
}

// The page replaces an old one whole, from a temporary file that does not stay; a name
// is text on it, never markup.
TEST_F(QuizresultsProgram, PageIsWrittenThroughATemporaryFile) {
    write_file(folder.path + "/pagina.html", "old");
    write_file(folder.path + "/ISDN.prn", "<b>Ana</b> & 'co'" + std::string(13, ' ') + "8.0 / 10 intr.\r\n");
    ProgramRun r = run("--html pagina.html");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string page = read_file(folder.path + "/pagina.html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 100);
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("<td>&lt;b&gt;Ana&lt;/b&gt; &amp; &#39;co&#39;</td>"), std::string::npos);
    EXPECT_EQ(page.find("<b>Ana"), std::string::npos);
    EXPECT_EQ(page.find("http://"), page.find("http://www.w3.org/2000/svg")) << "nothing outside the page";
    EXPECT_EQ(folder_names(folder.path), (std::vector<std::string>{"ISDN.csv", "ISDN.prn", "isdncid.req", "pagina.html"}));
}

// Ion's first two questions (records 3 and 4, his stored answer 2 chosen) in a bank
// whose texts hold markup, and whose record 4 lacks that answer: each text is text on
// the page, the plain ones as they are.
TEST_F(QuizresultsProgram, BankTextsOnThePageAreTextNeverMarkup) {
    std::string bank;
    for (int k = 1; k <= 20; ++k) {
        RecordTextList texts = sample_texts(k);
        if (k == 3) texts = {"3 < 4 & \"x\"", "a'b", "doi", "trei"};
        if (k == 4) texts[2] = "";
        bank += record_bytes(STANDARD_RECORD, texts);
    }
    write_file(folder.path + "/isdncid.req", bank);
    ProgramRun r = run("--html pagina.html");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string page = read_file(folder.path + "/pagina.html");
    EXPECT_NE(page.find("<td>3 &lt; 4 &amp; &quot;x&quot;</td><td>doi</td><td>a&#39;b</td><td>greșit</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>răspunsul 2 din bancă</td><td>" + sample_texts(4)[1] + "</td><td>greșit</td>"),
              std::string::npos);
}

// A page too large for what the system lets a file hold fails after part of it has gone
// to the new file: the old page stands and the part written is gone.
TEST_F(QuizresultsProgram, APageCutShortLeavesTheOldOne) {
    write_file(folder.path + "/pagina.html", "old");
    // 3,000 students make a page of about 1 MB; the limit lets 200 KiB of it through.
    ProgramRun r = run("--html pagina.html",
                       "for i in $(seq 3000); do printf 'Elev %-25d8.0 / 10 intr.\\r\\n' $i; done > ISDN.prn && "
                       "ulimit -f 400");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("quizresults: nu pot scrie pagina „pagina.html”: discul e plin\n"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(folder.path + "/pagina.html"), "old");
    EXPECT_EQ(folder_names(folder.path), (std::vector<std::string>{"ISDN.csv", "ISDN.prn", "isdncid.req", "pagina.html"}));
}

struct PageNameCase {
    const char* what;
    const char* arguments;
    const char* setup;
    const char* fault;
};

const PageNameCase READ_FILE_NAMES[] = {
    {"the journal, the log named after it", "--html ISDN.csv ISDN.prn", "", "„ISDN.csv” nu poate fi numele paginii: "},
    {"the log in another case", "--html isdn.PRN", "", "„ISDN.prn” nu poate fi numele paginii: "},
    {"a log that is not there yet", "--html alt.prn ISDN.prn", "", "„alt.prn” nu poate fi numele paginii: "},
    {"a bank, by its other suffix", "--html B.Req", "", "„B.Req” nu poate fi numele paginii: "},
    {"a log without the suffix, spelt another way", "--html ./NOTE.txt note.txt", "cp ISDN.prn note.txt",
     "„./note.txt” nu poate fi numele paginii: fișierul e citit pentru raport"},
    {"a bank without the suffix, known from the journal", "--html sub/../banca.dat",
     "sed -i s/ISDNCID.REQ/BANCA.DAT/ ISDN.csv && mv isdncid.req banca.dat",
     "„sub/../banca.dat” nu poate fi numele paginii: fișierul e citit pentru raport"},
    {"a log by its whole path", "--html \"$PWD/note.txt\" note.txt", "cp ISDN.prn note.txt",
     "/note.txt” nu poate fi numele paginii: fișierul e citit pentru raport"},
    {"a link to the log", "--html legatura.html", "ln -s ISDN.prn legatura.html",
     "„legatura.html” nu poate fi numele paginii: fișierul e citit pentru raport"},
    {"the sheet in the journal's place", "--excel isdn.CSV", "",
     "„ISDN.csv” nu poate fi numele foii: fișierul e citit pentru raport"},
    {"the sheet where a journal may yet be", "--excel SC.csv", "cp ISDN.prn SC.prn",
     "„SC.csv” nu poate fi numele foii: e jurnalul de lângă „SC.prn”"},
};

// Whatever name the page is given, no log, journal or bank is written over and no
// second file appears beside one under another case.
TEST_F(QuizresultsProgram, PageNeverTakesTheNameOfAFileItReads) {
    const std::string bank = read_file(folder.path + "/isdncid.req");
    for (const PageNameCase& c : READ_FILE_NAMES) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names_before = folder_names(folder.path);
        std::string log = read_file(folder.path + "/ISDN.prn");
        std::string journal = read_file(folder.path + "/ISDN.csv");
        ProgramRun r = run(c.arguments, c.setup);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        EXPECT_TRUE(r.err.ends_with("Încercați „quizresults --help”.\n")) << r.err;
        EXPECT_EQ(read_file(folder.path + "/ISDN.prn"), log);
        if (*c.setup == 0) {
            EXPECT_EQ(read_file(folder.path + "/ISDN.csv"), journal);
            EXPECT_EQ(folder_names(folder.path), names_before);
        }
    }
    EXPECT_EQ(read_file(folder.path + "/banca.dat"), bank);
}

// A page already there under another case is the one replaced.
TEST_F(QuizresultsProgram, PageInAnotherCaseIsReplacedUnderItsOwnName) {
    write_file(folder.path + "/Raport.HTML", "old");
    ProgramRun r = run("--html raport.html");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Pagina e scrisă în „Raport.HTML”.\n");
    EXPECT_TRUE(read_file(folder.path + "/Raport.HTML").starts_with("<!DOCTYPE html>"));
    EXPECT_EQ(folder_names(folder.path), (std::vector<std::string>{"ISDN.csv", "ISDN.prn", "Raport.HTML", "isdncid.req"}));
}

}  // namespace
