// GIFT, CSV and Moodle XML: the files that the platforms and the office suites write and
// those that teachers write by hand, each format's faults with their messages, every
// bank through each format and back byte for byte, and what --keep-three keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banktext/aiken_read.h"
#include "banktext/csv_format.h"
#include "banktext/gift_format.h"
#include "banktext/moodle_xml_format.h"
#include "banktext/record_export.h"
#include "console/code_page.h"
#include "tests/banktext/bank_fixture.h"
#include "tests/support/test_files.h"

namespace {

// The expected banks in these tests are built with STANDARD; WIDE serves the round trip test,
// which runs over both layouts.
const BankLayout& STANDARD = BANK_LAYOUTS[STANDARD_LAYOUT];
const BankLayout& WIDE = BANK_LAYOUTS[WIDE_LAYOUT];
// All three switches are off. They are set by position: the tests below turn on the second for
// --keep-three and the third for --skip-images, so a change in the order of the fields would
// silently change what these tests ask for.
constexpr ImportOptions PLAIN{false, false, false};

// Each entry starts with a line break, so an empty list gives "" and an expected text can be
// joined from literals that each begin with "\n  ". Comparing the joined text fixes the number of
// messages, their order, their lines and their whole wording at once; errors and notices both go
// through here.
std::string listed(const std::vector<ImportError>& errors) {
    std::string text;
    for (const ImportError& error : errors) text += "\n  " + std::to_string(error.line) + ": " + error.message;
    return text;
}

// Screen bytes of a UTF-8 text, for the records a test expects.
std::string screen(const std::string& utf8) {
    // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so need
    // a void function. A text that cannot be converted still fails the test, and the message shows
    // it.
    std::string bytes;
    EXPECT_TRUE(code_page_of_utf8(utf8, bytes)) << utf8;
    return bytes;
}

// The right answer is the second text of a record wherever it stood in the source: an Aiken
// question with "ANSWER: D" is expected as question, d, a, b. Texts are given in UTF-8 and turned
// into screen bytes here.
FixtureRecord record(const std::string& question, const std::string& right, const std::string& wrong1,
                     const std::string& wrong2) {
    return {{screen(question), screen(right), screen(wrong1), screen(wrong2)}};
}

std::string sample(const std::string& name) { return read_file(std::string(SAMPLE_FOLDER) + "/" + name); }

TEST(TextFormats, ThePlatformsGiftWithCategoriesTitlesHtmlFeedbackAndEscapesReads) {
    // The expected texts below are written with the comma-below ș. Code page 852 has only the
    // cedilla letters, so both the reader and screen() have to map one to the other for the
    // records to match.
    ImportedBank bank = read_gift(sample("platform.gift"), STANDARD, PLAIN);
    // Checked before the records, so that a refused file shows its messages and not just a
    // difference between two banks.
    ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
    EXPECT_EQ(bank.records,
              bank_bytes(STANDARD, {record("Care este debitul canalului B & al lui D?", "64 kbit/s", "16 kbit/s", "144 kbit/s"),
                                    record("Ce semn desparte { și } într-un = GIFT: ~ #?", "backslash\\", "escapat", "nimic"),
                                    record("Câte intervale are un cadru E1?", "32", "24", "30")}));
    // Notices do not stop the import: the records above are complete although feedback was dropped
    // and letters were replaced. Their order is part of the check.
    EXPECT_EQ(listed(bank.notices),
              "\n  5: mesajele pentru elev („#” și „####”) nu intră în bancă; au fost lăsate deoparte"
              "\n  11: literele ș ț Ș Ț (cu virgulă) se scriu în bancă ş ţ Ş Ţ (cu sedilă), singurele pe care le are "
              "pagina de cod 852; exportul le scrie din nou cu virgulă");
}

TEST(TextFormats, ThePlatformsMoodleXmlWithCdataCategoriesAndCrLfReads) {
    ImportedBank bank = read_moodle_xml(sample("platform.xml"), STANDARD, PLAIN);
    ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
    // The second question has to come out with a bare & and <debit> as plain characters: what
    // looks like a tag in the text is neither dropped nor read as markup.
    EXPECT_EQ(bank.records,
              bank_bytes(STANDARD, {record("Care este debitul canalului B în ISDN?", "64 kbit/s", "16 kbit/s", "144 kbit/s"),
                                    record("Ce cod de linie are E1 & ce <debit>?", "HDB3", "2B1Q", "AMI")}));
}

TEST(TextFormats, SpreadsheetsInCodePage1250WithSemicolonsAndInUtf8WithCommasRead) {
    ImportedBank office = read_csv(sample("office_1250.csv"), STANDARD, PLAIN);
    ASSERT_TRUE(office.errors.empty()) << listed(office.errors);
    // The second question holds both a quote and a semicolon inside one cell, so it matches only
    // if a quoted cell keeps its separator and its doubled quotes become single ones.
    EXPECT_EQ(office.records,
              bank_bytes(STANDARD, {record("Ce debit are canalul B?", "64 kbit/s", "16 kbit/s", "144 kbit/s"),
                                    record("Ce înseamnă \"TA\"; pe scurt?", "Adaptor de terminal", "Terminaţie de reţea",
                                           "Amplificator"),
                                    record("Câte canale B are accesul de bază?", "2", "30", "1")}));
    EXPECT_EQ(listed(office.notices),
              "\n  1: textul nu este UTF-8: l-am citit în pagina de cod 1250 (Windows, Europa Centrală)"
              "\n  1: coloanele pe care banca nu le folosește nu sunt citite: „Observaţii”");

    ImportedBank handmade = read_csv(sample("handmade_utf8.csv"), STANDARD, PLAIN);
    ASSERT_TRUE(handmade.errors.empty()) << listed(handmade.errors);
    // UTF-8 text with only the needed columns gives no notice, in contrast to the office file
    // above. The last answer, "8, 16", also shows that a comma inside a cell does not split it.
    EXPECT_TRUE(handmade.notices.empty()) << listed(handmade.notices);
    EXPECT_EQ(handmade.records,
              bank_bytes(STANDARD, {record("What line code does E1 use?", "HDB3", "2B1Q", "AMI"),
                                    record("How many kbit/s has D?", "16", "64", "8, 16")}));
}

// Every byte a bank holds, at full capacity and empty, out in each format and back.
TEST(TextFormats, EveryBankGoesThroughEachFormatAndBackByteForByte) {
    for (const BankLayout* layout : {&STANDARD, &WIDE}) {
        const std::string bank = bank_bytes(*layout, every_byte_records(*layout));
        // The separator matters to CSV alone; the other formats simply run twice. The reader is
        // given no separator, so for CSV it has to find out from the text whether it was ; or a
        // comma.
        for (TextFormat format : {TextFormat::AIKEN, TextFormat::GIFT, TextFormat::CSV, TextFormat::MOODLE_XML})
            for (char separator : {';', ','}) {
                SCOPED_TRACE(std::string(layout->name) + " format " + std::to_string(static_cast<int>(format)) + " " +
                             separator);
                std::vector<std::string> warnings;
                std::string text = export_records(format, {separator, "ISDN"}, bank, *layout, warnings);
                // warnings.front() is evaluated only when the expectation fails, which is when the
                // list has an entry; googletest does not evaluate streamed operands on success.
                // Moving it out of the message would read from an empty vector.
                EXPECT_TRUE(warnings.empty()) << warnings.front() << "\n" << text;
                ImportedBank back = format_writer(format).read(text, *layout, PLAIN);
                // ASSERT, since comparing the bytes of a bank that was read with errors would add
                // nothing to the messages.
                ASSERT_TRUE(back.errors.empty()) << listed(back.errors);
                // Compared inside EXPECT_TRUE and not with EXPECT_EQ, so that a failure does not
                // print two whole banks of raw bytes.
                EXPECT_TRUE(back.records == bank);
                // The comma-below letters go out, so the text that comes back is the same text.
                EXPECT_EQ(text.find("\xC5\x9F"), std::string::npos);  // ş
                std::vector<std::string> again;
                // The second export starts from the records read back, not from the first bank, so
                // it shows that a text which went through a bank is written again unchanged.
                EXPECT_EQ(export_records(format, {separator, "ISDN"}, back.records, *layout, again), text);
            }
    }
}

TEST(TextFormats, ExportsAreTheFormatsOwnLayout) {
    // One record holds characters special to each format: braces, =, ~, # and : for GIFT, quotes
    // and both separators for CSV, < and & for XML. Each export below must escape its own and
    // leave the others as they are.
    const std::string bank = bank_bytes(STANDARD, {record("Cât e 1 {+} 1 = ~2? #a: <b> & ș", "2", "3; \"x\"", "4,5")});
    std::vector<std::string> warnings;
    // Only the GIFT characters get a backslash. The [plain] mark tells a GIFT reader that <b> is
    // text and not HTML, which is why it can stay unescaped.
    EXPECT_EQ(export_records(TextFormat::GIFT, {';', "ISDN"}, bank, STANDARD, warnings),
              "$CATEGORY: ISDN\n\n"
              "[plain]Cât e 1 \\{+\\} 1 \\= \\~2? \\#a\\: <b> & ș {\n\t=2\n\t~3; \"x\"\n\t~4,5\n}\n");
    // With ; as separator the cell 3; "x" is quoted and its quotes doubled, while 4,5 stays bare.
    // The byte order mark comes first and rows end in CR LF.
    EXPECT_EQ(export_records(TextFormat::CSV, {';', "ISDN"}, bank, STANDARD, warnings),
              "\xEF\xBB\xBFintrebare;corect;gresit1;gresit2\r\n"
              "Cât e 1 {+} 1 = ~2? #a: <b> & ș;2;\"3; \"\"x\"\"\";4,5\r\n");
    // With a comma as separator 4,5 now needs quotes. The cell 3; "x" keeps its own, because it
    // contains quote characters even though ; no longer separates anything.
    EXPECT_EQ(export_records(TextFormat::CSV, {',', "ISDN"}, bank, STANDARD, warnings),
              "\xEF\xBB\xBFintrebare,corect,gresit1,gresit2\r\n"
              "Cât e 1 {+} 1 = ~2? #a: <b> & ș,2,\"3; \"\"x\"\"\",\"4,5\"\r\n");
    // The XML is checked by parts, so spacing and elements between them may change without failing
    // here. Joined to the category, the path becomes $course$/top/ISDN.
    std::string xml = export_records(TextFormat::MOODLE_XML, {';', "ISDN"}, bank, STANDARD, warnings);
    for (const char* part : {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n",
                             "<question type=\"category\">\n    <category>\n      <text>$course$/top/ISDN</text>",
                             "<question type=\"multichoice\">", "<single>true</single>",
                             "<shuffleanswers>1</shuffleanswers>",
                             "<questiontext format=\"plain_text\">\n      <text>Cât e 1 {+} 1 = ~2? #a: &lt;b&gt; &amp; ș</text>",
                             "<answer fraction=\"100\" format=\"plain_text\">\n      <text>2</text>",
                             "<answer fraction=\"0\" format=\"plain_text\">\n      <text>3; &quot;x&quot;</text>",
                             "</quiz>\n"})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    EXPECT_TRUE(warnings.empty());
}

// One text with a single faulty question. The errors are in the form listed() gives, each starting
// with "\n  ", and the cause is the one kept for the refused question, which need not match each
// message when there are several.
struct FaultCase {
    const char* what;
    std::string text;
    std::string errors;
    Refusal cause;
};

// The exact pointer type matters: the readers also have a form taking a TextInput, and this
// parameter selects the one that reads a text held whole.
void expect_faults(ImportedBank (*read)(std::string_view, const BankLayout&, const ImportOptions&),
                   const std::vector<FaultCase>& cases) {
    for (const FaultCase& c : cases) {
        ImportedBank bank = read(c.text, STANDARD, PLAIN);
        EXPECT_EQ(listed(bank.errors), c.errors) << c.what;
        EXPECT_EQ(bank.record_count, 0) << c.what;
        // One refusal for each text, however many messages it gave: the GIFT question with two
        // answers at %50% has three messages and one cause. The ASSERT guards refused[0] below
        // and, on failure, leaves this function, so later cases of the table are not run.
        ASSERT_EQ(bank.refused.size(), 1u) << c.what;
        EXPECT_EQ(bank.refused[0].cause, c.cause) << c.what;
    }
}

// The common ending of the messages for questions of another kind, used by both the GIFT and the
// XML tables.
const std::string ONLY_ONE = "; o bancă ține numai întrebări cu un răspuns corect și două greșite";

TEST(TextFormats, GiftFaultsNameTheirLineAndWhatTheBankCannotHold) {
    expect_faults(read_gift, {
        {"missing word", "Ion are {=mere ~pere ~prune} în coș.",
         "\n  1: după răspunsuri urmează text: o întrebare cu cuvânt lipsă, pe care o bancă nu o ține; scrieți "
         "răspunsurile la sfârșitul întrebării", Refusal::OTHER_KIND},
        {"no =, several right answers", "Q {\n~%50%a\n~%50%b\n~c\n}",
         "\n  1: niciun răspuns nu începe cu „=”: întrebarea are mai multe răspunsuri corecte sau niciunul, iar o "
         "bancă ține exact unul"
         "\n  2: răspunsul „a” valorează %50% din punctaj; o bancă ține un răspuns corect, cu tot punctajul, și "
         "răspunsuri greșite, fără punctaj"
         "\n  3: răspunsul „b” valorează %50% din punctaj; o bancă ține un răspuns corect, cu tot punctajul, și "
         "răspunsuri greșite, fără punctaj", Refusal::PARTIAL_WEIGHT},
        {"a negative weight", "Q {=a ~b ~%-100%c}",
         "\n  1: răspunsul „c” valorează %-100% din punctaj; o bancă ține un răspuns corect, cu tot punctajul, și "
         "răspunsuri greșite, fără punctaj", Refusal::PARTIAL_WEIGHT},
        {"two right answers", "Q {=a =b ~c}",
         "\n  1: întrebarea are 2 răspunsuri corecte; o bancă ține exact unul, cu „=”, și celelalte cu „~”",
         Refusal::RIGHT_ANSWERS},
        {"four answers", "Q {\n=a\n~b\n~c\n~d\n}",
         "\n  5: întrebarea are 4 variante; o bancă ține trei (--keep-three păstrează varianta corectă și primele "
         "două celelalte)", Refusal::TOO_MANY_OPTIONS},
        {"two answers", "Q {=a ~b}", "\n  1: întrebarea are 2 variante; trebuie exact trei", Refusal::TOO_FEW_OPTIONS},
        {"true/false", "Q {T}", "\n  1: este o întrebare adevărat/fals" + ONLY_ONE, Refusal::OTHER_KIND},
        {"numeric", "Q {#3:1}", "\n  1: este o întrebare cu răspuns numeric" + ONLY_ONE, Refusal::OTHER_KIND},
        {"matching", "Q {=a -> 1 =b -> 2 =c -> 3}", "\n  1: este o întrebare de potrivire (perechi „->”)" + ONLY_ONE,
         Refusal::OTHER_KIND},
        {"short answer", "Q {=unu =one}", "\n  1: este o întrebare cu răspuns scurt (numai „=”)" + ONLY_ONE,
         Refusal::OTHER_KIND},
        {"essay", "Q {}", "\n  1: este o întrebare cu răspuns liber (eseu)" + ONLY_ONE, Refusal::OTHER_KIND},
        {"no question text, a title with an escaped colon", "::tit\\:lu::{=a ~b ~c}", "\n  1: lipsește textul întrebării",
         Refusal::NO_QUESTION},
        {"no answers", "Doar o descriere",
         "\n  1: întrebarea nu are răspunsuri între „{” și „}” (o descriere, nu o întrebare)", Refusal::NO_ANSWER},
        {"an image", "[html]Q <img src=\"a.png\"> {=a ~b ~c}",
         "\n  1: textul are o imagine, pe care o bancă nu o poate ține (--skip-images o lasă deoparte)", Refusal::IMAGE},
    });
}

TEST(TextFormats, MoodleXmlFaultsNameTheirLineAndWhatTheBankCannotHold) {
    auto question = [](const std::string& inside) {
        return "<quiz>\n<question type=\"multichoice\">\n" + inside + "\n</question>\n</quiz>\n";
    };
    const std::string text = "<questiontext><text>Q</text></questiontext>\n";
    // Three lines without a line break at the end, since the wrapper adds one before the closing
    // tag.
    const std::string answers = "<answer fraction=\"100\"><text>a</text></answer>\n<answer fraction=\"0\"><text>b</text></answer>\n"
                                "<answer fraction=\"0\"><text>c</text></answer>";
    // Pictures and a wrong <single> are reported at the line of <question>, a weight or a lacking
    // character at the line of its own element.
    expect_faults(read_moodle_xml, {
        {"partial weights", question(text + "<single>true</single>\n<answer fraction=\"100\"><text>a</text></answer>\n"
                                            "<answer fraction=\"33.333333333333336\"><text>b</text></answer>\n"
                                            "<answer fraction=\"0\"><text>c</text></answer>"),
         "\n  6: răspunsul „b” valorează 33.333333333333336% din punctaj; o bancă ține un răspuns corect, cu tot "
         "punctajul, și răspunsuri greșite, fără punctaj", Refusal::PARTIAL_WEIGHT},
        {"several answers", question(text + "<single>false</single>\n" + answers),
         "\n  2: întrebarea primește mai multe răspunsuri (<single> nu e true); o bancă ține un singur răspuns corect",
         Refusal::RIGHT_ANSWERS},
        {"an embedded picture", question("<questiontext format=\"html\"><text><![CDATA[Q <img src=\"@@PLUGINFILE@@/a.png\">]]></text>"
                                         "<file name=\"a.png\" encoding=\"base64\">AAAA</file></questiontext>\n"
                                         "<single>true</single>\n" + answers),
         "\n  2: întrebarea are o imagine, pe care o bancă nu o poate ține (--skip-images o lasă deoparte)",
         Refusal::IMAGE},
        {"the old image element", question(text + "<image>a.png</image>\n<single>true</single>\n" + answers),
         "\n  2: întrebarea are o imagine, pe care o bancă nu o poate ține (--skip-images o lasă deoparte)",
         Refusal::IMAGE},
        {"true/false", "<quiz>\n<question type=\"truefalse\">" + text + "</question></quiz>",
         "\n  2: este o întrebare adevărat/fals" + ONLY_ONE, Refusal::OTHER_KIND},
        {"an emoji", question("<questiontext><text>Q 😀</text></questiontext>\n<single>true</single>\n" + answers),
         "\n  3: întrebarea: caracterul „😀” (U+1F600) nu există în pagina de cod 852", Refusal::LACKING_CHARACTER},
    });
    ImportedBank broken = read_moodle_xml("<quiz>\n<question>\n</quiz>\n", STANDARD, PLAIN);
    EXPECT_TRUE(broken.text_refused);
    // The parser's own words follow: each system's parser has its own.
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_EQ(broken.errors[0].line, 3);
    EXPECT_TRUE(broken.errors[0].message.starts_with("textul nu este un XML corect: ")) << broken.errors[0].message;
    // The questions read before the fault, good or refused, are neither kept nor reported; nor
    // those of a root other than <quiz>.
    const std::string good = "<question type=\"multichoice\">\n" + text + "<single>true</single>\n" + answers + "\n</question>\n";
    const std::string refused = "<question type=\"truefalse\">" + text + "</question>\n";
    // The true/false question would give an error of its own and the good one a record. Exactly
    // one error and empty lists show that both are discarded once the parser fails further on.
    ImportedBank late = read_moodle_xml("<quiz>\n" + refused + good + "<question>\n</quiz>\n", STANDARD, PLAIN);
    ASSERT_EQ(late.errors.size(), 1u) << listed(late.errors);
    EXPECT_TRUE(late.errors[0].message.starts_with("textul nu este un XML corect: ")) << late.errors[0].message;
    EXPECT_EQ(late.record_count, 0);
    EXPECT_TRUE(late.records.empty());
    EXPECT_TRUE(late.refused.empty());
    ImportedBank other_root = read_moodle_xml("<banca>\n" + refused + good + "</banca>\n", STANDARD, PLAIN);
    EXPECT_EQ(listed(other_root.errors), "\n  1: textul nu este o listă de întrebări: elementul de bază nu este <quiz>");
    EXPECT_EQ(other_root.record_count, 0);

    // The same question as in the old image case above, now with the third switch on: the refusal
    // becomes a notice at the same line and the record is kept.
    ImportedBank kept = read_moodle_xml(question(text + "<image>a.png</image>\n<single>true</single>\n" + answers), STANDARD,
                                        {false, false, true});
    EXPECT_EQ(kept.records, bank_bytes(STANDARD, {record("Q", "a", "b", "c")}));
    EXPECT_EQ(listed(kept.notices), "\n  2: imaginea întrebării a fost lăsată deoparte (--skip-images)");
}

TEST(TextFormats, CsvFaultsNameTheirLine) {
    ImportedBank no_column = read_csv("intrebare;corect;gresit1\nQ;a;b\n", STANDARD, PLAIN);
    EXPECT_EQ(listed(no_column.errors),
              "\n  1: primul rând trebuie să numească coloanele; lipsește coloana „gresit2” (sau „wrong2”)");
    // A missing column counts as a fault of a line, not as a refused question: without a full
    // header the rows cannot be matched to texts.
    EXPECT_EQ(no_column.line_faults, 1);
    expect_faults(read_csv, {
        {"an empty question", "intrebare;corect;gresit1;gresit2\n;a;b;c\n", "\n  2: celula întrebării e goală",
         Refusal::NO_QUESTION},
        {"no correct answer", "intrebare;corect;gresit1;gresit2\nQ;;b;c\n",
         "\n  2: celula răspunsului corect e goală\n  2: întrebarea are 2 variante; trebuie exact trei",
         Refusal::TOO_FEW_OPTIONS},
    });
}

TEST(TextFormats, KeepThreeKeepsTheCorrectOptionAndTheFirstTwoOthersUnlessAnOptionSpeaksOfThem) {
    const ImportOptions keep{false, true, false};
    ImportedBank bank = read_aiken("Q\nA. a\nB. b\nC. c\nD. d\nE. e\nANSWER: D\n", STANDARD, keep);
    ASSERT_TRUE(bank.errors.empty()) << listed(bank.errors);
    // The right option D moves to the front, then the first two others follow in their order, a
    // and b. C and E are left out and named in the notice with their letters.
    EXPECT_EQ(bank.records, bank_bytes(STANDARD, {record("Q", "d", "a", "b")}));
    EXPECT_EQ(listed(bank.notices), "\n  1: --keep-three: păstrate varianta corectă și primele două celelalte; lăsate "
                                    "deoparte C „c”, E „e”");
    // In GIFT the right answer is found by its = sign, here in third place; the cut is the same,
    // giving c, a, b and dropping d.
    ImportedBank gift = read_gift("Q {~a ~b =c ~d}", STANDARD, keep);
    EXPECT_EQ(gift.records, bank_bytes(STANDARD, {record("Q", "c", "a", "b")}));

    for (const char* other : {"Toate cele de mai sus", "none of the above", "A și B", "Both A and C.",
                              "Niciuna dintre variante", "Ambele variante"}) {
        ImportedBank refused =
            read_aiken(std::string("Q\nA. a\nB. b\nC. c\nD. ") + other + "\nANSWER: A\n", STANDARD, keep);
        EXPECT_EQ(listed(refused.errors), std::string("\n  5: varianta D „") + other +
                                              "” vorbește despre celelalte variante, deci întrebarea nu se poate "
                                              "tăia la trei");
        ASSERT_EQ(refused.refused.size(), 1u);
        EXPECT_EQ(refused.refused[0].cause, Refusal::REFERS_TO_OTHERS);
    }
    // Three options need no cut: such an option stays.
    EXPECT_TRUE(read_aiken("Q\nA. a\nB. b\nC. Toate cele de mai sus\nANSWER: C\n", STANDARD, keep).errors.empty());
}

TEST(TextFormats, ATextWhoseQuestionsAllHaveMoreThanThreeOptionsNamesKeepThreeOnce) {
    const std::string four = "Q\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n";
    // No options are passed here, so --keep-three is off by default. The hint counts the questions
    // and comes once for the whole text, apart from each question's own error.
    EXPECT_EQ(read_aiken(four + four + four, STANDARD).hint,
              "toate cele 3 întrebări au mai mult de trei variante; --keep-three păstrează din fiecare varianta "
              "corectă și primele două celelalte");
    // One question with exactly three options is enough to leave the hint out, since it speaks of
    // all the questions.
    EXPECT_EQ(read_aiken(four + "Q\nA. a\nB. b\nC. c\nANSWER: A\n", STANDARD).hint, "");
    // With --keep-three already on, the question is cut to three and there is nothing left to
    // suggest.
    EXPECT_EQ(read_aiken(four, STANDARD, {false, true, false}).hint, "");
}

}  // namespace
