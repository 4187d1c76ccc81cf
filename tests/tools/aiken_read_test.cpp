// Aiken text to records: which option is stored first, the forms a teacher's editor may
// produce, the capacities, and every error of a bad text with its line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/tools/bank_fixture.h"
#include "tools/aiken_read.h"

namespace {

const BankLayout& STANDARD = BANK_LAYOUTS[STANDARD_LAYOUT];
const BankLayout& WIDE = BANK_LAYOUTS[WIDE_LAYOUT];

std::string listed(const std::vector<AikenError>& errors) {
    std::string text;
    for (const AikenError& error : errors) text += "\n  " + std::to_string(error.line) + ": " + error.message;
    return text;
}

TEST(AikenRead, NamedOptionIsStoredFirstTheOthersInTheirOrder) {
    struct Case {
        char letter;
        FixtureRecord stored;
    };
    const Case cases[] = {
        {'A', {{"Q", "a", "b", "c"}}},
        {'B', {{"Q", "b", "a", "c"}}},
        {'C', {{"Q", "c", "a", "b"}}},
    };
    for (const Case& c : cases) {
        std::string text = "Q\nA. a\nB. b\nC. c\nANSWER: " + std::string(1, c.letter) + "\n";
        AikenBank bank = read_aiken(text, STANDARD);
        ASSERT_TRUE(bank.errors.empty()) << c.letter << listed(bank.errors);
        EXPECT_EQ(bank.record_count, 1);
        // The whole record, so the zero bytes past each text are checked too.
        EXPECT_EQ(bank.records, bank_bytes(STANDARD, {c.stored})) << c.letter;
    }
}

TEST(AikenRead, TakesTheFormsOtherEditorsWrite) {
    const std::string text =
        "\xEF\xBB\xBF"                                      // a byte order mark
        "Prima?\r\nA) unu\r\nB) doi\r\nC) trei\r\nANSWER: c\r\n"  // CR LF, ")" marks, small letter
        "\r\n  \n\t\n\n"                                    // blank lines of blanks and tabs
        "  A doua, cu blancuri?  \nA. \nB.\nC.   trei\nANSWER:   B  "  // empty options, no last line end
        ;
    AikenBank bank = read_aiken(text, STANDARD);
    ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
    EXPECT_EQ(bank.records, bank_bytes(STANDARD, {{{"Prima?", "trei", "unu", "doi"}},
                                                   {{"  A doua, cu blancuri?  ", "", "", "  trei"}}}));
}

TEST(AikenRead, RomanianLettersBecomeTheirScreenBytesCommaBelowAsCedilla) {
    AikenBank bank = read_aiken("ăâîşţ ĂÂÎŞŢ\nA. ș ț Ș Ț\nB. €\u00A0\nC. x\nANSWER: A\n", STANDARD);
    ASSERT_EQ(bank.errors.size(), 1u) << listed(bank.errors);  // the euro sign alone has no byte
    EXPECT_EQ(bank.errors[0].line, 3);
    EXPECT_EQ(bank.errors[0].message, "coloana 4: caracterul „€” (U+20AC) nu există în pagina de cod 852");

    bank = read_aiken("ăâîşţ ĂÂÎŞŢ\nA. ș ț Ș Ț\nB. \u00A0\nC. x\nANSWER: A\n", STANDARD);
    ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 0), "\xC7\x83\x8C\xAD\xEE \xC6\xB6\xD7\xB8\xDD");
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 1), "\xAD \xEE \xB8 \xDD");
    EXPECT_EQ(stored_text(bank.records, STANDARD, 0, 2), "\xFF");
}

TEST(AikenRead, TextsUpToTheirCapacityFitLongerOnesAreErrors) {
    struct Case {
        const BankLayout* layout;
        int question_length;
        int answer_length;
        std::vector<AikenError> errors;
    };
    const Case cases[] = {
        {&STANDARD, 120, 80, {}},
        {&STANDARD, 121, 80, {{1, "întrebarea are 121 de caractere; încap cel mult 120"}}},
        {&STANDARD, 120, 81, {{3, "varianta B are 81 de caractere; încap cel mult 80"}}},
        {&WIDE, 200, 150, {}},
        {&WIDE, 201, 151, {{1, "întrebarea are 201 caractere; încap cel mult 200"},
                           {3, "varianta B are 151 de caractere; încap cel mult 150"}}},
    };
    for (const Case& c : cases) {
        // "ş" is two bytes of UTF-8 and one character of the bank.
        std::string question, answer;
        for (int i = 0; i < c.question_length; ++i) question += "ş";
        for (int i = 0; i < c.answer_length; ++i) answer += "ţ";
        AikenBank bank = read_aiken(question + "\nA. a\nB. " + answer + "\nC. c\nANSWER: B\n", *c.layout);
        ASSERT_EQ(bank.errors.size(), c.errors.size()) << c.layout->name << " " << c.question_length << listed(bank.errors);
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(bank.errors[i].line, c.errors[i].line);
            EXPECT_EQ(bank.errors[i].message, c.errors[i].message);
        }
        if (c.errors.empty()) {
            EXPECT_EQ(stored_text(bank.records, *c.layout, 0, 0).size(), static_cast<std::size_t>(c.question_length));
            EXPECT_EQ(stored_text(bank.records, *c.layout, 0, 1).size(), static_cast<std::size_t>(c.answer_length));
        }
    }
}

struct BadText {
    const char* what;
    std::string text;
    std::vector<std::pair<int, std::string>> errors;  // line and the start of its message
};

const std::string GOOD = "Bun?\nA. da\nB. nu\nC. poate\nANSWER: A\n";

TEST(AikenRead, EveryErrorOfABadTextIsReportedWithItsLine) {
    const BadText cases[] = {
        {"a tab", "Q\nA. a\tb\nB. b\nC. c\nANSWER: A\n", {{2, "coloana 5: caracter de control U+0009"}}},
        {"a lone CR", "Q\rx\nA. a\nB. b\nC. c\nANSWER: A\n", {{1, "coloana 2: caracter de control U+000D"}}},
        {"a C1 control", "Q\nA. a\nB. \u0085\nC. c\nANSWER: A\n", {{3, "coloana 4: caracter de control U+0085"}}},
        {"a character the code page lacks", "Ce e π?\nA. a\nB. b\nC. c\nANSWER: A\n",
         {{1, "coloana 6: caracterul „π” (U+03C0) nu există în pagina de cod 852"}}},
        {"invalid UTF-8", "Q\xC3\nA. a\nB. \xFF\xFE\nC. c\nANSWER: A\n",
         {{1, "coloana 2: octet care nu face parte"}, {3, "coloana 4: octet"}, {3, "coloana 5: octet"}}},
        {"two options", "Q\nA. a\nB. b\nANSWER: A\n", {{1, "întrebarea are 2 variante; trebuie exact trei"}}},
        {"four options", "Q\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n", {{5, "variantă în plus"}}},
        {"no ANSWER line", "Q\nA. a\nB. b\nC. c\n", {{1, "lipsește linia „ANSWER: ” a întrebării"}}},
        {"ANSWER naming D", "Q\nA. a\nB. b\nC. c\nANSWER: D\n", {{5, "linia ANSWER trebuie să fie"}}},
        {"ANSWER without a letter", "Q\nA. a\nB. b\nC. c\nANSWER:\n", {{5, "linia ANSWER trebuie să fie"}}},
        {"ANSWER with two letters", "Q\nA. a\nB. b\nC. c\nANSWER: A B\n", {{5, "linia ANSWER trebuie să fie"}}},
        {"options out of order", "Q\nA. a\nC. c\nB. b\nANSWER: A\n",
         {{3, "varianta C stă în locul variantei B"}, {4, "varianta B stă în locul variantei C"}}},
        {"a question on two lines", "Q\ncontinuare\nA. a\nB. b\nC. c\nANSWER: A\n",
         {{2, "linia nu este o variantă"}}},
        {"a mark without its blank", "Q\nA. a\nB.b\nC)c\nANSWER: A\n",
         {{3, "după „B.” trebuie un blanc"}, {4, "după „C)” trebuie un blanc"}}},
        {"a line after ANSWER", "Q\nA. a\nB. b\nC. c\nANSWER: A\nmai mult\n", {{6, "după linia ANSWER"}}},
        {"a blank line after the question", "Q\n\nA. a\nB. b\nC. c\nANSWER: A\n",
         {{1, "după întrebare lipsesc variantele"}, {3, "lipsește întrebarea"}}},
        {"no question at all", "", {{1, "textul nu conține nicio întrebare"}}},
        {"only blank lines", "\n  \n\n", {{1, "textul nu conține nicio întrebare"}}},
        // Faults in several blocks: all of them, not only the first, and good blocks between.
        {"faults in three blocks", GOOD + "\nQ€\nA. a\nB. b\nC. c\nANSWER: A\n\n" + GOOD + "\nQ\nA. a\nB. b\nC. c\n\n" +
                                       GOOD + "\nQ\nA. a\nB. b\nC. c\nANSWER: E\n",
         {{7, "coloana 2: caracterul „€”"}, {19, "lipsește linia „ANSWER: ”"}, {34, "linia ANSWER"}}},
    };
    for (const BadText& c : cases) {
        AikenBank bank = read_aiken(c.text, STANDARD);
        ASSERT_EQ(bank.errors.size(), c.errors.size()) << c.what << listed(bank.errors);
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(bank.errors[i].line, c.errors[i].first) << c.what;
            EXPECT_TRUE(bank.errors[i].message.starts_with(c.errors[i].second)) << c.what << ": " << bank.errors[i].message;
        }
    }
}

}  // namespace
