// The export's check, told without reading a block back wherever the format cannot change
// a text, warns of exactly what reading every block back warns of: for each character a
// format treats specially, blanks and no-break spaces at a text's ends, empty texts, every
// byte of the code page, full texts, heads that do not read back, and generated records.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "banktext/record_export.h"
#include "tests/banktext/bank_fixture.h"

namespace {

struct Export {
    TextFormat format;
    ExportStyle style;
};

const Export EXPORTS[] = {
    {TextFormat::AIKEN, {';', ""}},
    {TextFormat::GIFT, {';', "ISDN"}},
    {TextFormat::CSV, {';', "ISDN"}},
    {TextFormat::CSV, {',', "ISDN"}},
    {TextFormat::MOODLE_XML, {';', "ISDN"}},
    // No category, and categories that make the head itself fail to read back.
    {TextFormat::GIFT, {';', ""}},
    {TextFormat::GIFT, {';', "ISDN\nbanca"}},
    {TextFormat::MOODLE_XML, {';', ""}},
    {TextFormat::MOODLE_XML, {';', "ISDN\x01"}},
    {TextFormat::MOODLE_XML, {';', "ISDN\xC3("}},
};

// Code page 852 bytes. Each character or word that some format escapes, marks or reads
// as more than a letter; blanks at the ends (byte 255 is the no-break space).
const std::vector<std::string> EDGE_TEXTS = {
    "", " ", "\xFF", " Q", "Q ", "\xFFQ", "Q\xFF", "Q  R", "Q\xFFR",
    "~", "=", "#", "{", "}", ":", "\\", "<", ">", "&", "\"", ";", ",", "%", "'", "[", "]", "$", "/", "@", "-",
    "%50%Q", "%100%Q", "Q%50%", "%", "%Q",
    "[html]Q", "[plain]Q", "[moodle]Q", "[markdown]Q", "[html]", "[x]Q", "Q[html]",
    "//Q", "Q//R", "/Q", "$CATEGORY: Q", "$CATEGORY:Q", "$CATEGORY", "$Q",
    "::Q::R", "Q::", "->", "Q -> R", "####", "#Q", "Q#R", "T", "F", "true", "false", "\\n", "Q\\", "\\\\",
    "@@PLUGINFILE@@/a.png", "Q @@PLUGINFILE@@", "@@PLUGINFILE", "Q@R",
    "&amp;", "&lt;Q&gt;", "]]>", "<![CDATA[Q]]>", "<!-- Q -->",
    "A. Q", "A) Q", "A.Q", "C. Q", "Z) Q", "a. Q", "b)Q", "a.", "A Q", "ANSWER: A", "ANSWER:", "answer: a",
    "Answer :B", "# Q", "FEEDBACK: Q", "feedback :Q", "NUMBERING: abc", "nil", "NiL", "nil Q",
    "Q \xAD \xAE \xDD",  // letters of the upper half, the cedilla ones among them
};

std::string plain_text(std::size_t length) { return std::string(length, 'Q'); }

// Records whose one odd text stands in each place in turn, the others plain.
std::vector<FixtureRecord> one_odd_text_records(const BankLayout& layout) {
    std::vector<std::string> odd = EDGE_TEXTS;
    // Each byte of the code page alone, amid plain bytes, and the whole upper half in one text.
    std::string upper;
    for (int byte = 32; byte <= 255; ++byte) {
        std::string amid(3, 'Q');
        amid[1] = static_cast<char>(byte);
        odd.push_back(amid.substr(1, 1));
        odd.push_back(amid);
        if (byte >= 128) upper += static_cast<char>(byte);
    }
    odd.push_back(upper.substr(0, static_cast<std::size_t>(layout.answer_capacity)));
    std::vector<FixtureRecord> records;
    for (const std::string& text : odd)
        for (int place = 0; place < TEXTS_PER_RECORD; ++place) {
            FixtureRecord record{{"Q", "A", "B", "C"}};
            record.texts[place] = text;
            records.push_back(record);
        }
    // Every text at its full capacity.
    FixtureRecord full;
    for (int text = 0; text < TEXTS_PER_RECORD; ++text)
        full.texts[text] = plain_text(static_cast<std::size_t>(text_capacity(layout, text)));
    records.push_back(full);
    return records;
}

// Texts made of plain bytes, bytes of the upper half, the odd texts and now and then a
// control byte, of every length to the capacity.
std::vector<FixtureRecord> generated_records(const BankLayout& layout, std::mt19937& random) {
    std::vector<FixtureRecord> records;
    for (int n = 0; n < 2000; ++n) {
        // Plain records, and records with an odd piece now and then or often.
        constexpr int ODD_PER_MILLE[] = {0, 3, 15, 60};
        const int odd_per_mille = ODD_PER_MILLE[n % 4];
        FixtureRecord record;
        for (int text = 0; text < TEXTS_PER_RECORD; ++text) {
            auto capacity = static_cast<std::size_t>(text_capacity(layout, text));
            std::size_t length = std::uniform_int_distribution<std::size_t>(1, capacity)(random);
            std::string& made = record.texts[text];
            while (made.size() < length) {
                int pick = std::uniform_int_distribution<int>(0, 999)(random);
                if (pick < odd_per_mille)
                    made += EDGE_TEXTS[static_cast<std::size_t>(pick) % EDGE_TEXTS.size()];
                else if (pick < odd_per_mille + 2)
                    made += static_cast<char>(pick % 32);
                else if (pick < 900)
                    made += "abcdefghij klmnopqrstuvwxyz0123456789?!.()"[pick % 42];
                else
                    made += static_cast<char>(128 + pick % 128);
            }
            made.resize(length);
        }
        records.push_back(record);
    }
    return records;
}

std::string shown(const FixtureRecord& record) {
    std::string text;
    for (const std::string& part : record.texts) text += "[" + part + "]";
    return text;
}

// Returns how many of the records the check told without reading their blocks back.
int expect_same_warnings(const Export& way, const BankLayout& layout, const std::vector<FixtureRecord>& records) {
    RecordExporter told(way.format, way.style, layout);
    RecordExporter read_back(way.format, way.style, layout, ReadBack::EVERY_BLOCK);
    int told_count = 0;
    for (std::size_t index = 0; index < records.size(); ++index) {
        std::string record = bank_bytes(layout, {records[index]});
        auto number = static_cast<int32_t>(index + 1);
        std::vector<std::string> warnings, read_warnings;
        std::string block = told.block(record, number, warnings);
        EXPECT_EQ(block, read_back.block(record, number, read_warnings));
        EXPECT_EQ(warnings, read_warnings) << shown(records[index]);
        if (told.reads_back_as_stored(record)) {
            ++told_count;
            EXPECT_TRUE(read_warnings.empty()) << shown(records[index]);
        }
    }
    return told_count;
}

TEST(ExportCheck, TellsWithoutReadingBackWhatReadingBackTells) {
    std::mt19937 random(23);
    for (const BankLayout* layout : {&BANK_LAYOUTS[STANDARD_LAYOUT], &BANK_LAYOUTS[WIDE_LAYOUT]}) {
        const std::vector<FixtureRecord> edges = one_odd_text_records(*layout);
        const std::vector<FixtureRecord> generated = generated_records(*layout, random);
        for (const Export& way : EXPORTS) {
            SCOPED_TRACE(std::string(layout->name) + " format " + std::to_string(static_cast<int>(way.format)) + " " +
                         way.style.csv_separator + " category " + way.style.category);
            int told = expect_same_warnings(way, *layout, edges) + expect_same_warnings(way, *layout, generated);
            // The comparison reaches the texts told without a read-back, unless the head
            // does not read back at all (which each system's parser decides for itself).
            std::vector<std::string> plain_warnings;
            RecordExporter(way.format, way.style, *layout, ReadBack::EVERY_BLOCK)
                .block(bank_bytes(*layout, {{{"Q", "A", "B", "C"}}}), 1, plain_warnings);
            if (plain_warnings.empty())
                EXPECT_GT(told, static_cast<int>(generated.size()) / 5);
            else
                EXPECT_EQ(told, 0);
        }
    }
}

}  // namespace
