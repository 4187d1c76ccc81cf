// Mutated inputs from a fixed seed through the parsers of outside bytes: the readers of
// Aiken, GIFT, CSV and Moodle XML, the terminal's key decoder and the bank reader with
// the export that follows it. Each input must leave the parser's own promises kept; under the sanitizers any
// read out of bounds shows as a report. The same inputs every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bank/question_bank.h"
#include "console/errors.h"
#include "devices/key_decoder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scripted_device.h"
#include "tests/support/test_files.h"
#include "banktext/aiken_read.h"
#include "banktext/aiken_write.h"
#include "banktext/bank_layout.h"
#include "banktext/record_export.h"

namespace {

constexpr uint32_t SEED = 15;

// Bytes a mutation favours: those that the parsers look at, then any byte.
const std::string TELLING_BYTES = std::string("\n\r \t.):ABCDanswerANSWER\x1b[O~;0123456789\xc3\xa2\xc8\x9b\x03\x1a", 42);

// One to eight edits: a byte changed, bytes put in, a stretch cut out or repeated.
std::string mutated(std::string bytes, std::mt19937& random) {
    auto below = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    auto any_byte = [&]() {
        return below(2) == 0 ? TELLING_BYTES[below(TELLING_BYTES.size())] : static_cast<char>(below(256));
    };
    for (std::size_t edits = 1 + below(8); edits > 0; --edits) {
        std::size_t at = below(bytes.size() + 1);
        std::size_t span = std::min(bytes.size() - at, 1 + below(64));
        switch (below(4)) {
            case 0:
                if (at < bytes.size()) bytes[at] = any_byte();
                break;
            case 1:
                for (std::size_t n = 1 + below(4); n > 0; --n) bytes.insert(bytes.begin() + static_cast<long>(at), any_byte());
                break;
            case 2:
                bytes.erase(at, span);
                break;
            default:
                bytes.insert(at, bytes.substr(at, span));
                break;
        }
    }
    return bytes;
}

// The texts of one record, each as its length byte says, cut at the field's capacity.
std::vector<std::string> record_texts(std::string_view record, const BankLayout& layout) {
    std::vector<std::string> texts;
    for (int text = 0; text < TEXTS_PER_RECORD; ++text) {
        std::size_t offset = text_offset(layout, text);
        std::size_t length = std::min<std::size_t>(static_cast<uint8_t>(record[offset]),
                                                   static_cast<std::size_t>(text_capacity(layout, text)));
        texts.emplace_back(record.substr(offset + 1, length));
    }
    return texts;
}

TEST(ParserFuzz, AikenReaderKeepsItsPromisesOnMutatedTexts) {
    const std::string sample = read_file(SAMPLE_TEXT);
    std::vector<std::string> blocks;
    for (std::size_t from = 0; from < sample.size();) {
        std::size_t end = std::min(sample.find("\n\n", from), sample.size());
        blocks.push_back(sample.substr(from, end - from + 1));
        from = end + 2;
    }
    ASSERT_GE(blocks.size(), 3u);
    std::mt19937 random(SEED);
    int accepted = 0;
    for (int run = 0; run < 3000; ++run) {
        const BankLayout& layout = BANK_LAYOUTS[run % 2];
        // Two or three whole blocks of the sample, so that an edit is not lost in a long text.
        std::size_t first = std::uniform_int_distribution<std::size_t>(0, blocks.size() - 3)(random);
        std::string text;
        for (std::size_t b = first, n = 2 + run % 2; n > 0; ++b, --n) text += blocks[b] + "\n";
        text = mutated(text, random);
        ImportedBank bank = read_aiken(text, layout);
        SCOPED_TRACE("run " + std::to_string(run));
        // Lines as the reader counts them: ended by LF, CR LF or a CR alone.
        int lines = 1;
        for (std::size_t i = 0; i < text.size(); ++i)
            lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        for (std::size_t i = 0; i < bank.errors.size(); ++i) {
            ASSERT_GE(bank.errors[i].line, 1);
            ASSERT_LE(bank.errors[i].line, lines) << testing::PrintToString(text);
            if (i > 0) {
                ASSERT_LE(bank.errors[i - 1].line, bank.errors[i].line) << "errors in line order";
            }
        }
        if (!bank.errors.empty()) continue;
        ++accepted;
        ASSERT_EQ(bank.records.size(), static_cast<std::size_t>(bank.record_count) * layout.record_bytes);
        for (int r = 0; r < bank.record_count; ++r) {
            std::string_view record = std::string_view(bank.records).substr(static_cast<std::size_t>(r) * layout.record_bytes,
                                                                            layout.record_bytes);
            for (int t = 0; t < TEXTS_PER_RECORD; ++t) {
                std::size_t offset = text_offset(layout, t);
                std::size_t length = static_cast<uint8_t>(record[offset]);
                ASSERT_LE(length, static_cast<std::size_t>(text_capacity(layout, t)));
                std::string_view rest = record.substr(offset + 1 + length, text_capacity(layout, t) - length);
                ASSERT_TRUE(std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; }))
                    << "bytes past a text are zero";
            }
        }
        // What was read goes out and comes back as the same bank.
        std::vector<std::string> warnings;
        std::string again = export_records(TextFormat::AIKEN, {}, bank.records, layout, warnings);
        if (!warnings.empty()) continue;
        ImportedBank back = read_aiken(again, layout);
        ASSERT_TRUE(back.errors.empty()) << back.errors.front().message;
        ASSERT_TRUE(back.records == bank.records) << again;
    }
    EXPECT_GT(accepted, 100) << "the mutations must leave some texts whole, or the round trip is never tried";
}

// The sample bank out in each format, mutated and read back: every message within the
// text's lines, every record whole, and what reads without a fault goes out and back the same.
TEST(ParserFuzz, GiftCsvAndMoodleXmlReadersKeepTheirPromisesOnMutatedTexts) {
    const BankLayout& layout = BANK_LAYOUTS[0];
    ImportedBank sample = read_aiken(read_file(SAMPLE_TEXT), layout);
    ASSERT_TRUE(sample.errors.empty());
    std::mt19937 random(SEED);
    for (TextFormat format : {TextFormat::GIFT, TextFormat::CSV, TextFormat::MOODLE_XML}) {
        const FormatWriter& writer = format_writer(format);
        int accepted = 0;
        for (int run = 0; run < 1000; ++run) {
            SCOPED_TRACE("format " + std::to_string(static_cast<int>(format)) + " run " + std::to_string(run));
            // Two or three records, so that an edit is not lost in a long text.
            std::size_t first = std::uniform_int_distribution<std::size_t>(0, static_cast<std::size_t>(sample.record_count) - 3)(random);
            std::string records = sample.records.substr(first * layout.record_bytes, (2 + run % 2) * layout.record_bytes);
            std::vector<std::string> warnings;
            std::string text = mutated(export_records(format, {';', "ISDN"}, records, layout, warnings), random);
            ImportOptions options{run % 3 == 0, run % 2 == 0, run % 5 == 0};
            ImportedBank bank = writer.read(text, layout, options);
            int lines = 1;
            for (std::size_t i = 0; i < text.size(); ++i)
                lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
            for (const ImportError& error : bank.errors) {
                ASSERT_GE(error.line, 0);
                ASSERT_LE(error.line, lines) << testing::PrintToString(text);
            }
            ASSERT_EQ(bank.records.size(), static_cast<std::size_t>(std::min(bank.record_count, 32767)) * layout.record_bytes);
            for (int r = 0; r < bank.record_count; ++r)
                for (int t = 0; t < TEXTS_PER_RECORD; ++t)
                    ASSERT_LE(static_cast<uint8_t>(bank.records[static_cast<std::size_t>(r) * layout.record_bytes +
                                                                text_offset(layout, t)]),
                              text_capacity(layout, t));
            if (!bank.errors.empty() || bank.record_count == 0) continue;
            ++accepted;
            std::vector<std::string> again_warnings;
            std::string again = export_records(format, {';', "ISDN"}, bank.records, layout, again_warnings);
            if (!again_warnings.empty()) continue;
            ImportedBank back = writer.read(again, layout, {});
            ASSERT_TRUE(back.errors.empty()) << back.errors.front().message;
            ASSERT_TRUE(back.records == bank.records) << again;
        }
        EXPECT_GT(accepted, 20) << "the mutations must leave some texts whole, or the round trip is never tried";
    }
}

std::vector<DecodedKey> decoded(const std::string& bytes, const std::vector<std::size_t>& cuts) {
    KeyDecoder decoder{};
    std::vector<DecodedKey> keys;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        decode_bytes(decoder, std::string_view(bytes).substr(from, cut - from), 0, keys);
        from = cut;
    }
    decode_bytes(decoder, std::string_view(bytes).substr(from), 0, keys);
    decode_end(decoder, keys);
    EXPECT_TRUE(decoder.pending.empty()) << "the end settles everything";
    EXPECT_EQ(decode_deadline(decoder), NO_DEADLINE);
    return keys;
}

bool same_keys(const std::vector<DecodedKey>& a, const std::vector<DecodedKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DecodedKey& x, const DecodedKey& y) {
        return x.is_break == y.is_break && x.key.character == y.key.character && x.key.scan_code == y.key.scan_code;
    });
}

TEST(ParserFuzz, KeyDecoderGivesTheSameKeysHoweverTheBytesAreCut) {
    const std::string keys_typed = "Ion\r\x1b[A\x1b[B\x1bOP\x1b[1;5C\x1b[3~\x1b[15~\xc8\x9b\x7f\x03" "12\n3\x1b\x1b[Z";
    std::mt19937 random(SEED);
    for (int run = 0; run < 3000; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::string bytes = mutated(keys_typed, random);
        std::vector<std::size_t> cuts;
        for (std::size_t n = std::uniform_int_distribution<std::size_t>(0, 5)(random); n > 0; --n)
            cuts.push_back(std::uniform_int_distribution<std::size_t>(0, bytes.size())(random));
        std::sort(cuts.begin(), cuts.end());
        // Bytes that arrive at one moment are one input, in whatever pieces they are read.
        ASSERT_TRUE(same_keys(decoded(bytes, {}), decoded(bytes, cuts)));
    }
}

class BankReaderFuzz : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(enter_scratch_folder(scratch, "bank_fuzz"));
        script_reset();
    }
    void TearDown() override { leave_scratch_folder(scratch); }
    ScratchFolder scratch;
};

TEST_F(BankReaderFuzz, EveryWholeRecordIsReadAndExportedWithinItsFields) {
    std::mt19937 random(SEED);
    for (int run = 0; run < 2000; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const BankLayout& layout = BANK_LAYOUTS[run % 2];
        // A valid bank of a few records, then edited, so that length bytes lie and the
        // last record is often cut short.
        ImportedBank made = read_aiken("Q\nA. a\nB. b\nC. c\nANSWER: B\n\nQ2\nA) x\nB) y\nC) z\nANSWER: C\n", layout);
        ASSERT_TRUE(made.errors.empty());
        std::string bytes = mutated(made.records + made.records, random);
        std::ofstream("FUZZ.REQ", std::ios::binary | std::ios::trunc) << bytes;

        QuestionBank bank{console().errors};
        open_bank(bank, "FUZZ.REQ", layout.record_bytes, BankAccess::READ_ONLY);
        ASSERT_EQ(console().io_result(), 0);
        int32_t count = count_records(bank);
        ASSERT_EQ(static_cast<std::size_t>(count), bytes.size() / layout.record_bytes);
        std::string record(static_cast<std::size_t>(layout.record_bytes), '\0');
        RecordExporter exporter(TextFormat::AIKEN, {}, layout);
        for (int32_t r = 0; r < count; ++r) {
            read_record(bank, record.data());
            ASSERT_EQ(console().io_result(), 0);
            ASSERT_EQ(record, bytes.substr(static_cast<std::size_t>(r) * layout.record_bytes, layout.record_bytes));
            std::vector<std::string> warnings;
            std::string block = exporter.block(record, r + 1, warnings);
            if (!warnings.empty()) continue;
            // A record that exports without a word of warning imports back to its texts.
            ImportedBank back = read_aiken(block, layout);
            ASSERT_TRUE(back.errors.empty()) << block;
            ASSERT_EQ(record_texts(back.records, layout), record_texts(record, layout)) << block;
        }
        read_record(bank, record.data());
        ASSERT_EQ(console().io_result(), RUN_ERROR_DISK_READ) << "no record past the last whole one";
        close_bank(bank);
        ASSERT_EQ(console().io_result(), 0);
    }
}

}  // namespace
