// Aiken text to records: which option is stored first, each line shape that the common
// importers take or refuse, the export shape of the platforms (no blank lines, any line
// ends), one message per faulty question, the summary, the opt-ins and the record limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/banktext/bank_fixture.h"
#include "banktext/aiken_read.h"
#include "banktext/import_summary.h"

namespace {

// References into the layout table, so each test reads the same capacities and sizes as the
// importer it calls.
const BankLayout& STANDARD = BANK_LAYOUTS[STANDARD_LAYOUT];
const BankLayout& WIDE = BANK_LAYOUTS[WIDE_LAYOUT];

// Each error starts its own line, as "\n  5: message", and no errors give an empty string. The
// same text serves as the tail of a failure message and as the expected value in the tests that
// compare whole lists.
std::string listed(const std::vector<ImportError>& errors) {
    std::string text;
    for (const ImportError& error : errors) text += "\n  " + std::to_string(error.line) + ": " + error.message;
    return text;
}

// Builds long texts from a piece of any length, a single two-byte letter or a whole question. Zero
// times gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(AikenRead, NamedOptionIsStoredFirstTheOthersInTheirOrder) {
    // The stored record is written as the question, the correct option, then the two others as
    // they stood in the text.
    struct Case {
        char letter;
        FixtureRecord stored;
    };
    // The correct answer has no field of its own in a record; its place, first among the answers,
    // marks it. With C correct, a, b, c is stored as c, a, b, not with first and last swapped.
    const Case cases[] = {
        {'A', {{"Q", "a", "b", "c"}}},
        {'B', {{"Q", "b", "a", "c"}}},
        {'C', {{"Q", "c", "a", "b"}}},
    };
    for (const Case& c : cases) {
        std::string text = "Q\nA. a\nB. b\nC. c\nANSWER: " + std::string(1, c.letter) + "\n";
        ImportedBank bank = read_aiken(text, STANDARD);
        // Stops at the first unexpected error and prints them all; the record checks below would
        // only repeat that failure less clearly.
        ASSERT_TRUE(bank.errors.empty()) << c.letter << listed(bank.errors);
        EXPECT_EQ(bank.record_count, 1);
        EXPECT_EQ(bank.questions_read, 1);
        // The whole record, so the zero bytes past each text are checked too.
        EXPECT_EQ(bank.records, bank_bytes(STANDARD, {c.stored})) << c.letter;
    }
}

// Each case changes one thing of a good question; all read as the question "Q" with
// the options "a", "b", "c" and B correct.
TEST(AikenRead, LineShapesThatTheCommonImportersTake) {
    // The fields name the shape and give the text; the expected record is the same for all and
    // stands once below the table.
    struct Case {
        const char* what;
        std::string text;
    };
    // The no-break spaces are two bytes each in UTF-8, so their case fails if trimming knows only
    // one-byte blanks. The tab cases matter for another reason: a tab inside a text is a fault,
    // while one at its edge or after the mark is just a blank.
    const Case cases[] = {
        {"the plain form", "Q\nA. a\nB. b\nC. c\nANSWER: B\n"},
        {"a byte order mark", "\xEF\xBB\xBFQ\nA. a\nB. b\nC. c\nANSWER: B\n"},
        {"no last line end", "Q\nA. a\nB. b\nC. c\nANSWER: B"},
        {"CR LF", "Q\r\nA. a\r\nB. b\r\nC. c\r\nANSWER: B\r\n"},
        {"CR alone", "Q\rA. a\rB. b\rC. c\rANSWER: B\r"},
        {"mixed line ends", "Q\r\nA. a\rB. b\nC. c\r\nANSWER: B"},
        {"indented lines", "  Q\n\tA. a\n \t B. b\n    C. c\n  ANSWER: B\n"},
        {"trailing blanks and tabs", "Q  \nA. a\t\nB. b \t \nC. c \nANSWER: B \t\n"},
        {"no-break spaces at the ends", "\u00A0Q\u00A0\nA.\u00A0a\u00A0\u00A0\nB. b\nC. c\nANSWER:\u00A0B\u00A0\n"},
        {"\")\" marks", "Q\nA) a\nB) b\nC) c\nANSWER: B\n"},
        {"no blank after the mark", "Q\nA.a\nB)b\nC.c\nANSWER: B\n"},
        {"a tab after the mark", "Q\nA)\ta\nB.\t\tb\nC. c\nANSWER: B\n"},
        {"no blank after the colon", "Q\nA. a\nB. b\nC. c\nANSWER:B\n"},
        {"many blanks after the colon", "Q\nA. a\nB. b\nC. c\nANSWER:  \t B\n"},
        {"a small letter", "Q\nA. a\nB. b\nC. c\nANSWER: b\n"},
        {"a mark after the letter", "Q\nA. a\nB. b\nC. c\nANSWER: B.\n"},
        {"the option after the letter", "Q\nA. a\nB. b\nC. c\nANSWER: B) b\n"},
        {"blank lines inside the question", "Q\n\nA. a\n  \n\nB. b\n\t\nC. c\n\nANSWER: B\n"},
        {"blank lines all round", "\n\n  \nQ\nA. a\nB. b\nC. c\nANSWER: B\n\n\n"},
    };
    // B is correct in each text, so b comes first and a and c follow in their order.
    const std::string expected = bank_bytes(STANDARD, {{{"Q", "b", "a", "c"}}});
    for (const Case& c : cases) {
        ImportedBank bank = read_aiken(c.text, STANDARD);
        ASSERT_TRUE(bank.errors.empty()) << c.what << listed(bank.errors);
        EXPECT_EQ(bank.record_count, 1) << c.what;
        // Compares the full record bytes, so a trimmed blank, a CR or a byte order mark left in a
        // text would show.
        EXPECT_EQ(bank.records, expected) << c.what;
    }
}

TEST(AikenRead, BlanksInsideATextStayAndOnlyTheTrimmedTextCountsAgainstTheCapacity) {
    // Option C is 80 characters and four trailing blanks, 84 in all, against a capacity of 80. It
    // fits only if the trimming comes before the measuring.
    ImportedBank bank = read_aiken("  Ce  e\u00A0asta?\nA.  un  doi \nB. b\nC. " + std::string(80, 'c') + "  \t\nANSWER: A\n",
                                STANDARD);
    ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
    // The literal is split after \xFF because the "a" that follows is a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 0), "Ce  e\xFF" "asta?");  // an inner no-break space is byte 255
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 1), "un  doi");
    // A is the correct option, so the answers keep their order and field 3 holds option C.
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 3), std::string(80, 'c'));
}

TEST(AikenRead, RomanianLettersBecomeTheirScreenBytesCommaBelowAsCedilla) {
    // Each kind of letter appears in both cases: the question has the cedilla forms, option A the
    // comma-below forms. Both must end in the same four bytes, AD, EE, B8 and DD, as the code page
    // has one byte for each pair.
    ImportedBank bank = read_aiken("ăâîşţ ĂÂÎŞŢ\nA. ș ț Ș Ț\nB. x\u00A0y\nC. x\nANSWER: A\n", STANDARD);
    ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 0), "\xC7\x83\x8C\xAD\xEE \xC6\xB6\xD7\xB8\xDD");
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 1), "\xAD \xEE \xB8 \xDD");
    // The no-break space between x and y is not at an edge, so it is stored as byte FF and not
    // trimmed.
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 2), "x\xFFy");
}

TEST(AikenRead, TextsUpToTheirCapacityFitLongerOnesAreRefusedSayingWhetherWideTakesThem) {
    // An empty error means that the texts fit, and the cause is then not looked at. The expected
    // error leaves out the "\n  " that listed puts first, so a second message inside it must bring
    // its own.
    struct Case {
        const BankLayout* layout;
        int question_length;
        int answer_length;
        std::string error;  // line 1 is the question, line 3 option B
        Refusal cause;
    };
    // Each pair sits at a limit or one past it: 120 and 80 standard, 200 and 150 wide. The hint to
    // use --wide appears only if the whole question would fit there: 121/80 gets it, 121/151 does
    // not. The messages follow Romanian counting, which puts "de" after numbers ending in 20 to 99
    // or 00: "121 de caractere" but "201 caractere".
    const Case cases[] = {
        {&STANDARD, 120, 80, "", {}},
        {&STANDARD, 121, 80, "1: întrebarea are 121 de caractere; încap cel mult 120; întrebarea încape în formatul lat (--wide)",
         Refusal::TOO_LONG_FITS_WIDE},
        {&STANDARD, 120, 81, "3: varianta B are 81 de caractere; încap cel mult 80; întrebarea încape în formatul lat (--wide)",
         Refusal::TOO_LONG_FITS_WIDE},
        // The question fits wide, the answer does not: the whole question does not.
        {&STANDARD, 121, 151, "1: întrebarea are 121 de caractere; încap cel mult 120\n  3: varianta B are 151 de caractere; încap cel mult 80", Refusal::TOO_LONG},
        {&WIDE, 200, 150, "", {}},
        {&WIDE, 201, 151, "1: întrebarea are 201 caractere; încap cel mult 200\n  3: varianta B are 151 de caractere; încap cel mult 150", Refusal::TOO_LONG},
    };
    for (const Case& c : cases) {
        // "ş" is two bytes of UTF-8 and one character of the bank.
        std::string text = repeated("ş", c.question_length) + "\nA. a\nB. " + repeated("ţ", c.answer_length) +
                           "\nC. c\nANSWER: B\n";
        ImportedBank bank = read_aiken(text, *c.layout);
        std::string what = std::string(c.layout->name) + " " + std::to_string(c.question_length) + "/" +
                           std::to_string(c.answer_length);
        if (c.error.empty()) {
            ASSERT_TRUE(bank.errors.empty()) << what << listed(bank.errors);
            // The size counts stored bytes: 120 letters "ş" are 240 bytes of UTF-8 but 120 in the
            // record. A check made on the text's bytes would refuse them.
            EXPECT_EQ(stored_text(bank.records, *c.layout, 0, 0).size(), static_cast<std::size_t>(c.question_length));
            // B is correct, so the long option is stored first, in field 1.
            EXPECT_EQ(stored_text(bank.records, *c.layout, 0, 1).size(), static_cast<std::size_t>(c.answer_length));
            continue;
        }
        EXPECT_EQ(listed(bank.errors), "\n  " + c.error) << what;
        // Two messages may stand for one question, but it is refused once, with a single cause.
        ASSERT_EQ(bank.refused.size(), 1u);
        EXPECT_EQ(bank.refused[0].cause, c.cause) << what;
    }
}

// One question with one fault each, and the one message it gives.
TEST(AikenRead, EachFaultGivesOneMessageWithItsLine) {
    // Message and cause are checked apart: the message is what the user reads, the cause is what
    // the summary groups by.
    struct Case {
        const char* what;
        std::string text;
        int line;
        std::string message;
        Refusal cause;
    };
    const Case cases[] = {
        {"a small-letter mark", "Q\na) a\nb) b\nc) c\nANSWER: A\n", 2, "variantele se notează cu litere mari: „A)”, nu „a)”",
         Refusal::LOWER_CASE_MARK},
        {"a small-letter mark with a dot", "Q\nA. a\nb. b\nC. c\nANSWER: A\n", 3,
         "variantele se notează cu litere mari: „B.”, nu „b.”", Refusal::LOWER_CASE_MARK},
        {"Answer in small letters", "Q\nA. a\nB. b\nC. c\nAnswer: B\n", 5,
         "ANSWER se scrie cu litere mari, lipit de două puncte, ca în „ANSWER: B”", Refusal::ANSWER_CASE},
        {"a blank before the colon", "Q\nA. a\nB. b\nC. c\nANSWER : B\n", 5,
         "ANSWER se scrie cu litere mari, lipit de două puncte, ca în „ANSWER: B”", Refusal::ANSWER_CASE},
        {"four options and ANSWER naming D", "Q\nA. a\nB. b\nC. c\nD. d\nANSWER: D\n", 5,
         "întrebarea are 4 variante; o bancă ține trei (--keep-three păstrează varianta corectă și primele două celelalte)", Refusal::TOO_MANY_OPTIONS},
        {"two options", "Q\nA. a\nB. b\nANSWER: A\n", 1, "întrebarea are 2 variante; trebuie exact trei",
         Refusal::TOO_FEW_OPTIONS},
        {"no options at all", "Q\n", 1, "după întrebare lipsesc variantele și linia „ANSWER: ”", Refusal::TOO_FEW_OPTIONS},
        {"no ANSWER line", "Q\nA. a\nB. b\nC. c\n", 1, "lipsește linia „ANSWER: ” a întrebării", Refusal::NO_ANSWER},
        {"ANSWER naming D", "Q\nA. a\nB. b\nC. c\nANSWER: D\n", 5,
         "linia ANSWER numește D, dar întrebarea are variantele A până la C",
         Refusal::BAD_ANSWER},
        {"ANSWER without a letter", "Q\nA. a\nB. b\nC. c\nANSWER:\n", 5,
         "linia ANSWER trebuie să numească o variantă: „ANSWER: ” urmat de litera variantei corecte",
         Refusal::BAD_ANSWER},
        {"ANSWER naming a number", "Q\nA. a\nB. b\nC. c\nANSWER: 2\n", 5,
         "linia ANSWER numește varianta prin număr („2”); scrieți litera ei: „ANSWER: B”",
         Refusal::BAD_ANSWER},
        {"options out of order", "Q\nA. a\nC. c\nB. b\nANSWER: A\n", 3, "varianta C stă în locul variantei B",
         Refusal::OPTION_ORDER},
        {"a question on two lines", "Q\ncontinuare\nA. a\nB. b\nC. c\nANSWER: A\n", 2,
         "linia nu este o variantă („A. ”, „B. ”, „C. ”) și nici linia „ANSWER: ”; întrebarea stă pe un singur rând",
         Refusal::STRAY_LINE},
        {"an option on two lines", "Q\nA. a\nmai departe\nB. b\nC. c\nANSWER: A\n", 3,
         "linia nu este o variantă („A. ”, „B. ”, „C. ”) și nici linia „ANSWER: ”; întrebarea stă pe un singur rând",
         Refusal::STRAY_LINE},
        {"an option first", "A. a\nB. b\nC. c\nANSWER: A\n", 1,
         "lipsește întrebarea: înaintea variantei nu stă textul întrebării", Refusal::NO_QUESTION},
        {"a tab inside a text", "Q\nA. a\tb\nB. b\nC. c\nANSWER: A\n", 2, "coloana 5: caracter de control U+0009",
         Refusal::BAD_BYTES},
        {"invalid UTF-8, twice", "Q\nA. a\nB. \xFF\xFE\nC. c\nANSWER: A\n", 3,
         "coloana 4: octet care nu face parte dintr-un caracter UTF-8 valid", Refusal::BAD_BYTES},
        {"a character the code page lacks", "  Ce e π?\nA. a\nB. b\nC. c\nANSWER: A\n", 1,
         "coloana 8: caracterul „π” (U+03C0) nu există în pagina de cod 852", Refusal::LACKING_CHARACTER},
        {"a typographic mark", "Q\nA. a\nB. b – c\nC. c\nANSWER: A\n", 3,
         "coloana 6: caracterul „–” (U+2013) nu există în pagina de cod 852; --ascii-punctuation îl scrie „-”",
         Refusal::PUNCTUATION},
    };
    for (const Case& c : cases) {
        ImportedBank bank = read_aiken(c.text, STANDARD);
        // Exactly one: the two invalid bytes of one line give a message for the first alone, and
        // three small-letter marks a message for the first mark.
        ASSERT_EQ(bank.errors.size(), 1u) << c.what << listed(bank.errors);
        EXPECT_EQ(bank.errors[0].line, c.line) << c.what;
        EXPECT_EQ(bank.errors[0].message, c.message) << c.what;
        ASSERT_EQ(bank.refused.size(), 1u) << c.what;
        EXPECT_EQ(bank.refused[0].cause, c.cause) << c.what;
        // The refused question counts as read but leaves no record, and the text as a whole is not
        // refused; that is kept for texts with no question or too many.
        EXPECT_EQ(bank.record_count, 0) << c.what;
        EXPECT_EQ(bank.questions_read, 1) << c.what;
        EXPECT_FALSE(bank.text_refused) << c.what;
    }
}

// Printable ASCII is taken many bytes at a time: a byte at either edge of it, or just
// past them, is told right wherever it falls in a long run, and a letter of the code
// page's upper half is still its screen byte.
TEST(AikenRead, EveryByteOfALongAsciiRunIsToldWhereverItFalls) {
    // 24 characters with one more inserted stay far below the 80 of an answer, so length never
    // adds a fault of its own.
    const std::string run = "abcdefghijklmnopqrstuvwx";
    // A case fills in either stored or message; an empty message means that the inserted character
    // is taken.
    struct Case {
        std::string inserted;
        std::string stored;   // when it is taken
        std::string message;  // when it is a fault, after its column
    };
    // The blank (20) and the tilde (7E) are the first and last printable ASCII characters, and 1F
    // and 7F lie just outside them. The others start with a byte above 7F: a letter the code page
    // has, a control character, a byte that is not UTF-8, and a letter the code page lacks.
    const Case cases[] = {
        {" ", " ", ""},
        {"~", "~", ""},
        {"\xC4\x83", "\xC7", ""},  // ă
        {"\x1F", "", "caracter de control U+001F"},
        {"\x7F", "", "caracter de control U+007F"},
        {"\xC2\x80", "", "caracter de control U+0080"},
        {"\xFF", "", "octet care nu face parte dintr-un caracter UTF-8 valid"},
        {"\xCF\x80", "", "caracterul „π” (U+03C0) nu există în pagina de cod 852"},
    };
    for (const Case& c : cases)
        for (std::size_t at = 1; at <= 17; ++at) {  // a blank at 0 would be trimmed
            // The inserted character moves one place along the run each time, with letters always
            // on both sides, so a check that tests only some bytes of a block would miss it at one
            // of the places.
            std::string option = run.substr(0, at) + c.inserted + run.substr(at);
            ImportedBank bank = read_aiken("Q\nA. " + option + "\nB. b\nC. c\nANSWER: A\n", STANDARD);
            std::string what = c.inserted + " at " + std::to_string(at);
            if (c.message.empty()) {
                ASSERT_TRUE(bank.errors.empty()) << what << listed(bank.errors);
                std::string stored = run.substr(0, at) + c.stored + run.substr(at);
                EXPECT_EQ(bank.records, bank_bytes(STANDARD, {{{"Q", stored, "b", "c"}}})) << what;
            } else {
                ASSERT_EQ(bank.errors.size(), 1u) << what << listed(bank.errors);
                // The option's text starts at column 4, after the mark "A. ". The character
                // inserted at offset 1 is therefore column 5, the one at 17 column 21.
                EXPECT_EQ(bank.errors[0].message, "coloana " + std::to_string(4 + at) + ": " + c.message) << what;
            }
        }
}

// Every fault of a question is named, each at its line; the summary counts the question
// once, by the fault of its shape, which no change of a text mends.
TEST(AikenRead, EveryFaultOfAQuestionIsNamed) {
    // Errors holds the full output of listed, so it fixes the number, the order and the lines of
    // the messages together.
    struct Case {
        const char* what;
        std::string text;
        std::string errors;
        Refusal cause;
    };
    // The messages stand in the order of their lines, whatever their kind, and the cause need not
    // be that of the first: "Q€" is named first, yet the question is counted under its four
    // options. A line "B b" without a mark is not an option, so that question has only one. Lines
    // such as FEEDBACK or nil after ANSWER still belong to the question before them.
    const Case cases[] = {
        {"two options and ANSWER naming C", "Q\nA. a\nB. b\nANSWER: C\n",
         "\n  1: întrebarea are 2 variante; trebuie exact trei"
         "\n  4: linia ANSWER numește C, dar întrebarea are variantele A până la B",
         Refusal::TOO_FEW_OPTIONS},
        {"a bad character in a question of four options", "Q€\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n",
         "\n  1: coloana 2: caracterul „€” (U+20AC) nu există în pagina de cod 852"
         "\n  5: întrebarea are 4 variante; o bancă ține trei (--keep-three păstrează varianta corectă și primele "
         "două celelalte)",
         Refusal::TOO_MANY_OPTIONS},
        {"ANSWER by number in a question of four options", "Q\nA. a\nB. b\nC. c\nD. d\nANSWER: 3\n",
         "\n  5: întrebarea are 4 variante; o bancă ține trei (--keep-three păstrează varianta corectă și primele "
         "două celelalte)"
         "\n  6: linia ANSWER numește varianta prin număr („3”); scrieți litera ei: „ANSWER: C”",
         Refusal::TOO_MANY_OPTIONS},
        // An option past C is measured by the answers' field, as any option would be.
        {"a fourth option too long", "Q\nA. a\nB. b\nC. c\nD. " + std::string(81, 'd') + "\nANSWER: A\n",
         "\n  5: întrebarea are 4 variante; o bancă ține trei (--keep-three păstrează varianta corectă și primele "
         "două celelalte)"
         "\n  5: varianta D are 81 de caractere; încap cel mult 80",
         Refusal::TOO_MANY_OPTIONS},
        {"ANSWER: 0", "Q\nA. a\nB. b\nC. c\nANSWER: 0\n",
         "\n  5: linia ANSWER numește varianta prin număr („0”); scrieți litera variantei corecte, ca în „ANSWER: A”",
         Refusal::BAD_ANSWER},
        {"two options and no ANSWER", "Q\nA. a\nB. b\n",
         "\n  1: întrebarea are 2 variante; trebuie exact trei\n  1: lipsește linia „ANSWER: ” a întrebării",
         Refusal::TOO_FEW_OPTIONS},
        {"a comment and feedback inside a question", "Q\n# din alt program\nA. a\nB. b\nC. c\nANSWER: A\nFEEDBACK: bravo\n",
         "\n  2: linia e un comentariu („#” sau „//”), pe care textul Aiken nu îl are; ștergeți-o"
         "\n  7: linia FEEDBACK ține un mesaj pentru elev după răspuns; banca nu păstrează mesaje, deci ștergeți linia",
         Refusal::STRAY_LINE},
        {"NUMBERING and nil lines", "Q\nA. a\nB. b\nC. c\nANSWER: A\nNUMBERING: abc\nnil\n",
         "\n  6: linia NUMBERING spune cum numerotează platforma variantele; banca nu o folosește, deci ștergeți linia"
         "\n  7: linia „nil” ține locul unui text gol, cum îl scriu alte programe; ștergeți-o",
         Refusal::STRAY_LINE},
        {"options without a mark", "Q\nA. a\nB b\nC c\nANSWER: A\n",
         "\n  1: întrebarea are 1 variantă; trebuie exact trei"
         "\n  3: variantele se scriu „B. text” sau „B) text”: după „B” lipsește „.” sau „)”"
         "\n  4: variantele se scriu „C. text” sau „C) text”: după „C” lipsește „.” sau „)”",
         Refusal::TOO_FEW_OPTIONS},
    };
    for (const Case& c : cases) {
        ImportedBank bank = read_aiken(c.text, STANDARD);
        EXPECT_EQ(listed(bank.errors), c.errors) << c.what;
        ASSERT_EQ(bank.refused.size(), 1u) << c.what;
        // A question with faults of several kinds gets one cause, so the groups of the summary add
        // up to the number of refused questions.
        EXPECT_EQ(bank.refused[0].cause, c.cause) << c.what;
        EXPECT_EQ(bank.questions_read, 1) << c.what;
    }
}

TEST(AikenRead, ThePlatformsExportWithoutBlankLinesImports) {
    // Each question uses another form of the marks, "A. ", "A) " and "A.", and names another
    // option as correct, so a record stored in the wrong place or with the wrong option first
    // would differ.
    const std::string questions[] = {"Unu?\nA. a1\nB. b1\nC. c1\nANSWER: A\n", "Doi?\nA) a2\nB) b2\nC) c2\nANSWER: C\n",
                                     "Trei?\nA.a3\nB.b3\nC.c3\nANSWER: B\n"};
    // Doi names C, so c2 moves ahead of a2 and b2; Trei names B, so b3 moves ahead of a3 and c3.
    const std::string expected = bank_bytes(
        STANDARD, {{{"Unu?", "a1", "b1", "c1"}}, {{"Doi?", "c2", "a2", "b2"}}, {{"Trei?", "b3", "a3", "c3"}}});
    std::string lf = questions[0] + questions[1] + questions[2];
    std::string crlf, cr, mixed;
    // Both variants are made from the LF text, so the three differ in nothing but their line ends.
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    // A file pasted together from several editors: every kind of line end.
    for (std::size_t i = 0, n = 0; i < lf.size(); ++i)
        mixed += lf[i] != '\n' ? std::string(1, lf[i]) : (n++ % 3 == 0 ? "\r\n" : n % 3 == 0 ? "\r" : "\n");
    // The mixed text goes round CR LF, LF, CR: the counter is raised in its first test and read
    // again, one higher, in the second. A CR there is always followed by text and never by an LF,
    // so it can't merge with the next line end into one. The last text adds a byte order mark
    // before the first question.
    for (const std::string& text : {lf, crlf, cr, mixed, "\xEF\xBB\xBF" + crlf}) {
        ImportedBank bank = read_aiken(text, STANDARD);
        ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
        EXPECT_EQ(bank.record_count, 3);
        EXPECT_EQ(bank.records, expected);
    }
}

TEST(AikenRead, EveryFaultyQuestionIsReportedOnceAlsoWithoutBlankLines) {
    // No blank line parts the questions, so each must be found from the lines alone, also after
    // one that has no ANSWER. The line ranges on the right are what the expected messages refer
    // to.
    const std::string text =
        "Bun 1?\nA. a\nB. b\nC. c\nANSWER: A\n"             // 1-5 good
        "Patru?\nA. a\nB. b\nC. c\nD. d\nANSWER: D\n"       // 6-11 an extra option
        "Doua?\nA. a\nB. b\n"                               // 12-14 two options and no ANSWER
        "Fara raspuns?\nA. a\nB. b\nC. c\n"                 // 15-18 no ANSWER line
        "Mici?\na) a\nb) b\nc) c\nANSWER: A\n"              // 19-23 small-letter marks
        "Bun 2?\nA. a\nB. b\nC. c\nANSWER: B\n"             // 24-28 good
        "Pi e π?\nA. a\nB. b\nC. c\nANSWER: A\n"            // 29-33 a character the code page lacks
        "Litera?\nA. a\nB. b\nC. c\nAnswer: A\n"            // 34-38 ANSWER in small letters
        "A. fara intrebare\nB. b\nC. c\nANSWER: A\n"        // 39-42 no question
        "Bun 3?\nA. a\nB. b\nC. c\nANSWER: C\n";            // 43-47 good
    ImportedBank bank = read_aiken(text, STANDARD);
    EXPECT_EQ(listed(bank.errors),
              "\n  10: întrebarea are 4 variante; o bancă ține trei (--keep-three păstrează varianta corectă și primele două celelalte)"
              "\n  12: întrebarea are 2 variante; trebuie exact trei"
              "\n  12: lipsește linia „ANSWER: ” a întrebării"
              "\n  15: lipsește linia „ANSWER: ” a întrebării"
              "\n  20: variantele se notează cu litere mari: „A)”, nu „a)”"
              "\n  29: coloana 6: caracterul „π” (U+03C0) nu există în pagina de cod 852"
              "\n  38: ANSWER se scrie cu litere mari, lipit de două puncte, ca în „ANSWER: B”"
              "\n  39: lipsește întrebarea: înaintea variantei nu stă textul întrebării");
    // Three good and seven faulty questions: those refused count as read too, the one without a
    // question text included.
    EXPECT_EQ(bank.questions_read, 10);
    EXPECT_EQ(bank.record_count, 3);
    // The good questions are there for --skip-invalid.
    EXPECT_EQ(bank.records, bank_bytes(STANDARD, {{{"Bun 1?", "a", "b", "c"}}, {{"Bun 2?", "b", "a", "c"}},
                                                  {{"Bun 3?", "c", "a", "b"}}}));
}

TEST(AikenRead, SummaryCountsTheQuestionsAndGroupsTheRefusalsByCauseLargestFirst) {
    const std::string good = "Bun?\nA. a\nB. b\nC. c\nANSWER: A\n";
    const std::string four = "Patru?\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n";
    const std::string two = "Doua?\nA. a\nB. b\nANSWER: A\n";
    // 130 characters are more than the 120 of the standard layout and fewer than the 200 of the
    // wide one, so the cause is the one that --wide mends.
    const std::string long_one = std::string(130, 'q') + "\nA. a\nB. b\nC. c\nANSWER: A\n";
    struct Case {
        std::string text;
        std::string summary;
    };
    // The first text has 3 + 12 + 3 + 2 = 20 questions, 17 of them refused in groups of 12, 3 and
    // 2, largest first. Only the first group carries the word "întrebări"; the later ones give
    // just their number. Verbs and adjectives follow the number, as in "1 este prea lungă" beside
    // "2 sunt prea lungi". In the second text two groups have one question each and stand in the
    // order in which the text brings them.
    const Case cases[] = {
        {repeated(good, 3) + repeated(four, 12) + repeated(two, 3) + repeated(long_one, 2),
         "20 de întrebări citite, 3 bune; 12 întrebări au 4 sau mai multe variante; 3 au doar 2; 2 sunt prea lungi "
         "pentru formatul standard, dar încap cu --wide"},
        {two + long_one + two + "Una?\nA. a\nANSWER: A\n",
         "4 întrebări citite, 0 bune; 2 întrebări au doar 2; 1 este prea lungă pentru formatul standard, dar încape cu "
         "--wide; 1 are doar una"},
        {good + "Q\nA. a\nB. b\nC. c\n", "2 întrebări citite, 1 bună; 1 întrebare nu are linia „ANSWER: ”"},
    };
    for (const Case& c : cases) EXPECT_EQ(import_summary(read_aiken(c.text, STANDARD), STANDARD), c.summary);
    // 201 characters are too many even for the wide layout, so the summary has no other layout to
    // offer and says nothing of --wide.
    EXPECT_EQ(import_summary(read_aiken(std::string(201, 'q') + "\nA. a\nB. b\nC. c\nANSWER: A\n", WIDE), WIDE),
              "1 întrebare citită, 0 bune; 1 întrebare este prea lungă pentru formatul lat");
}

TEST(AikenRead, AsciiPunctuationReplacesTheTypographicMarksAndListsEach) {
    const std::string text = "„Citat” – ‘unu’…\nA. a—b\nB. b\nC. c\nANSWER: A\n";
    // Without the opt-in the same text is refused, and the list of replacements stays empty:
    // nothing is replaced unasked.
    ImportedBank refused = read_aiken(text, STANDARD);
    ASSERT_EQ(refused.refused.size(), 1u);
    EXPECT_EQ(refused.refused[0].cause, Refusal::PUNCTUATION);
    EXPECT_TRUE(refused.replacements.empty());

    // The first flag turns the replacing on; the other two opt-ins stay off, so the result depends
    // on this one alone.
    ImportedBank bank = read_aiken(text, STANDARD, {true, false, false});
    ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
    // One mark may become several characters: the ellipsis is stored as three dots, so a stored
    // text can be longer than the one typed.
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 0), "\"Citat\" - 'unu'...");
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 1), "a-b");
    std::string replaced;
    for (const Replacement& r : bank.replacements)
        replaced += std::to_string(r.line) + ":" + std::to_string(r.replaced.column) + " " + r.replaced.from + ">" +
                    r.replaced.to + "\n";
    // Lines and columns are those of the original text, in characters and not bytes. The opening
    // mark is column 1 and the closing one after "Citat" column 7, whatever was replaced before
    // it. The dash in "A. a—b" is column 5, as the option's mark is counted.
    EXPECT_EQ(replaced, "1:1 „>\"\n1:7 ”>\"\n1:9 –>-\n1:11 ‘>'\n1:15 ’>'\n1:16 …>...\n2:5 —>-\n");

    // Marks that have no ASCII form stay faults.
    ImportedBank euro = read_aiken("5 €?\nA. a\nB. b\nC. c\nANSWER: A\n", STANDARD, {true, false, false});
    ASSERT_EQ(euro.refused.size(), 1u);
    // The cause is the lacking character, not punctuation, as the opt-in can't mend this one; the
    // flag being on changes nothing for it.
    EXPECT_EQ(euro.refused[0].cause, Refusal::LACKING_CHARACTER);
}

TEST(AikenRead, TextsWithoutAQuestionAreRefusedAsAWhole) {
    // Nothing at all, lines of blanks only, and a byte order mark alone: each is empty once the
    // mark and the blanks are set aside.
    for (const char* text : {"", "\n  \n\t\r\n", "\xEF\xBB\xBF"}) {
        ImportedBank bank = read_aiken(text, STANDARD);
        EXPECT_TRUE(bank.text_refused);
        EXPECT_EQ(listed(bank.errors), "\n  1: textul nu conține nicio întrebare");
    }
}

TEST(AikenRead, MoreThan32767QuestionsAreRefused) {
    const std::string question = "Q\nA. a\nB. b\nC. c\nANSWER: A\n";
    // 32767 is the largest signed 16-bit number. The limit itself must still pass, so the test
    // stands on both sides of it.
    ImportedBank most = read_aiken(repeated(question, 32767), STANDARD);
    EXPECT_TRUE(most.errors.empty());
    EXPECT_FALSE(most.text_refused);
    EXPECT_EQ(most.record_count, 32767);
    // Each record takes 364 bytes, so the full bank is 11927188 bytes, with nothing before,
    // between or after the records.
    EXPECT_EQ(most.records.size(), 32767u * 364u);

    ImportedBank over = read_aiken(repeated(question, 32768), STANDARD);
    // One question too many refuses the whole text, where a faulty question refuses only itself.
    EXPECT_TRUE(over.text_refused);
    EXPECT_EQ(listed(over.errors), "\n  163836: întrebarea 32768: o bancă ține cel mult 32767 de întrebări; testele "
                                   "aleg numai din primele 32767");
}

}  // namespace
