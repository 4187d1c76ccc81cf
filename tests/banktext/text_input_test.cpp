// A text read from its file a piece at a time reads as the same text held whole: line
// ends, a CR LF, a character's bytes, a quoted field and a look past the current line
// falling across the pieces, and in XML a text, a tag or an entity; a CSV file read twice
// (its encoding, then its rows).
#include <gtest/gtest.h>

#include <string>

#include "banktext/aiken_read.h"
#include "banktext/csv_format.h"
#include "banktext/gift_format.h"
#include "banktext/moodle_xml_format.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace {

const BankLayout& STANDARD = BANK_LAYOUTS[STANDARD_LAYOUT];

std::string listed(const ImportedBank& bank) {
    std::string text;
    for (const ImportError& error : bank.errors) text.append(std::to_string(error.line)).append(": ").append(error.message) += '\n';
    for (const ImportError& notice : bank.notices) text.append(std::to_string(notice.line)).append(": ").append(notice.message) += '\n';
    return text;
}

// Questions of every line end, some without their ANSWER line (so that the reader looks
// at the next lines to see a new question begin), some with a small-letter option; the
// first line `shift` blanks long, so that over the shifts a piece's end falls at every
// place of a question's lines.
std::string aiken_text(int shift) {
    const char* ends[] = {"\r\n", "\n", "\r"};
    std::string text = "\xEF\xBB\xBF" + std::string(static_cast<std::size_t>(shift), ' ') + "\n";
    for (int n = 0; n < 4000; ++n) {
        std::string end = ends[n % 3];
        text.append("Întrebarea ").append(std::to_string(n)).append(end).append("A. ă").append(end);
        text.append(n % 7 == 0 ? "b) b" : "B. b").append(end).append("C. c").append(end);
        if (n % 5 != 0) text.append("ANSWER: A").append(end);
        if (n % 2 == 0) text += end;
    }
    return text;
}

// Rows with quoted fields over several lines, doubled quotes, CR LF, an empty row and a
// refused one; the header `shift` blanks longer; `last` ends the text.
std::string csv_text(int shift, const std::string& last) {
    std::string text = "intrebare" + std::string(static_cast<std::size_t>(shift), ' ') +
                       ";corect;gresit1;gresit2\r\n";
    for (int n = 0; n < 4000; ++n) {
        text.append("Întrebarea ").append(std::to_string(n)).append(";\"ă \"\"b\"\"\r\nc\";b;");
        text.append(n % 9 == 0 ? "" : "c").append("\r\n");
        if (n % 11 == 0) text += ";;;\n";
        if (n % 13 == 0) text += "Q;;b;c\n";
    }
    return text + last;
}

// Questions in XML whose texts, CDATA sections, entities, characters and tags fall across
// the pieces over the shifts; some refused, for a part weight or an old image whose text
// runs over a line end.
std::string xml_text(int shift) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz" + std::string(static_cast<std::size_t>(shift), ' ') + ">\n";
    for (int n = 0; n < 500; ++n) {
        text.append("<question type=\"multichoice\"><questiontext format=\"html\"><text><![CDATA[<p>Întrebarea ")
            .append(std::to_string(n))
            .append("</p>]]> &amp; ă</text></questiontext>\n<single>true</single>\n");
        if (n % 7 == 0) text += "<image>\n a.png</image>\n";
        text.append("<answer fraction=\"").append(n % 5 == 0 ? "50" : "100").append("\"><text>a</text></answer>\n");
        text += "<answer fraction=\"0\"><text>b\nb</text><feedback><text>nu</text></feedback></answer>\n";
        text += "<answer fraction=\"0\" format=\"plain_text\"><text>c &#537;</text></answer></question>\n";
    }
    return text + "</quiz>\n";
}

using StreamedReader = ImportedBank (*)(TextInput&, const BankLayout&, const ImportOptions&);

// The bank that `read` makes of the file `name` holding `text`, and of the text held whole.
void expect_same_bank(const std::string& name, const std::string& text, StreamedReader read, int shift) {
    write_file(name, text);
    PlatformFile file = NO_FILE;
    ASSERT_EQ(open_file(name, FileAccess::READ, FileCreation::EXISTING, file), 0);
    TextInput pieces(file, true);
    ImportedBank streamed = read(pieces, STANDARD, {});
    close_file(file);
    TextInput whole_input(text);
    ImportedBank whole = read(whole_input, STANDARD, {});
    EXPECT_EQ(pieces.failure(), 0);
    EXPECT_GT(whole.questions_read, 0) << shift;
    EXPECT_EQ(streamed.questions_read, whole.questions_read) << shift;
    EXPECT_TRUE(streamed.records == whole.records) << shift;
    EXPECT_EQ(listed(streamed), listed(whole)) << shift;
}

TEST(TextInput, ACsvFileReadTwiceReadsAsTheWholeText) {
    ScratchFolder scratch;
    ASSERT_TRUE(make_scratch_folder(scratch, "text_input"));
    for (int shift = 0; shift < 48; ++shift) {
        std::string text = csv_text(shift, "Q;a;b;c\r\n");
        ASSERT_GT(text.size(), 2u * 65536u);
        expect_same_bank(scratch.path + "/text.csv", text, read_csv, shift);
    }
    // Marked as UTF-8 by a byte order mark, which is no part of the first row.
    expect_same_bank(scratch.path + "/text.csv", "\xEF\xBB\xBF" + csv_text(0, ""), read_csv, -1);
    // A byte of code page 1250 at the end: the whole text is another encoding.
    expect_same_bank(scratch.path + "/text.csv", csv_text(0, "Q;a;b;\xE3\r\n"), read_csv, -2);
    leave_scratch_folder(scratch);
}

TEST(TextInput, AFileReadInPiecesReadsAsTheWholeText) {
    ScratchFolder scratch;
    ASSERT_TRUE(make_scratch_folder(scratch, "text_input"));
    const std::string name = scratch.path + "/text.txt";
    for (int shift = 0; shift < 24; ++shift) {
        std::string text = aiken_text(shift);
        ASSERT_GT(text.size(), 2u * 65536u);
        for (StreamedReader read : {StreamedReader(read_aiken), StreamedReader(read_gift)})
            expect_same_bank(name, text, read, shift);
    }
    for (int shift = 0; shift < 24; ++shift) {
        std::string text = xml_text(shift);
        ASSERT_GT(text.size(), 2u * 65536u);
        expect_same_bank(name, text, read_moodle_xml, shift);
    }
    leave_scratch_folder(scratch);
}

}  // namespace
