// The question bank on real files: record sizes, positions and every failure number.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "bank/question_bank.h"
#include "bank/question_record.h"
#include "console/console.h"
#include "tests/console/file_fixture.h"
#include "tests/support/scripted_device.h"
#include "tests/support/file_size_limit.h"

namespace {

using Bank = InTempFolder;

// The record starts zeroed, so the bytes past each text are zero and two records built from the
// same number match byte for byte. The number goes into all four texts: 2 gives "Intrebarea 2" and
// "Raspuns 2.1" to "Raspuns 2.3", so a record read from a wrong position can't pass for the right
// one.
QuestionRecord standard_record(int number) {
    QuestionRecord r{};
    std::string n = std::to_string(number);
    set_counted(r.question, "Intrebarea " + n);
    for (int k = 0; k < 3; ++k) set_counted(r.answers[k], "Raspuns " + n + "." + std::to_string(k + 1));
    return r;
}

// Covers the whole record, length bytes and unused tails included, so a comparison also sees stray
// bytes that the texts alone would hide.
std::string bytes_of(const QuestionRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

// Writes `count` records numbered from 1 through the bank operations.
void fill_bank(const char* name, int count, int record_bytes) {
    QuestionBank bank{console().errors};
    create_bank(bank, name, record_bytes);
    // One wide buffer serves both record sizes: the bank takes only its own record_bytes from the
    // front, and the question comes first in both layouts. The answers stay zero, which
    // ReadingTakesNoByteBeyondTheRecord relies on.
    WideQuestionRecord buffer{};
    for (int n = 1; n <= count; ++n) {
        set_counted(buffer.question, std::string(1, 'Q').append(std::to_string(n)));
        // No seek is needed, as each write moves the position on by one record. Question "Q1"
        // therefore lies at position 0, "Q2" at position 1.
        write_record(bank, &buffer);
    }
    close_bank(bank);
}

TEST_F(Bank, RecordsRoundTripAndPositionsCountFromZero) {
    QuestionBank bank{console().errors};
    create_bank(bank, "ISDNCID.REQ", STANDARD_RECORD_BYTES);
    for (int n = 1; n <= 3; ++n) {
        QuestionRecord r = standard_record(n);
        write_record(bank, &r);
    }
    // Stops the test here if a write failed, since the positions and counts below would then say
    // nothing.
    ASSERT_EQ(console().errors.number(), 0);
    EXPECT_EQ(record_position(bank), 3);
    EXPECT_EQ(count_records(bank), 3);

    // Number 20 occurs nowhere else in the file, so the replaced record can't be mistaken for one
    // of the first three.
    QuestionRecord replaced = standard_record(20);
    seek_record(bank, 1);
    write_record(bank, &replaced);
    EXPECT_EQ(record_position(bank), 2);

    QuestionRecord got{};
    seek_record(bank, 1);
    read_record(bank, &got);
    EXPECT_EQ(bytes_of(got), bytes_of(replaced));
    EXPECT_EQ(record_position(bank), 2) << "after reading record number 2";
    // Read without a seek: the position left at 2 by the read before must bring the third record.
    read_record(bank, &got);
    EXPECT_EQ(bytes_of(got), bytes_of(standard_record(3)));
    EXPECT_EQ(count_records(bank), 3);
    close_bank(bank);
    EXPECT_EQ(console().errors.number(), 0);
    // Compares the file itself, 3 * 364 = 1092 bytes, so a replacement that spilled into a
    // neighbour or lengthened the file would show.
    EXPECT_EQ(read_file("ISDNCID.REQ"), bytes_of(standard_record(1)) + bytes_of(replaced) + bytes_of(standard_record(3)));
}

TEST_F(Bank, WritesAreInTheFileWhenWriteRecordReturns) {
    QuestionBank bank{console().errors};
    create_bank(bank, "DLU.REQ", STANDARD_RECORD_BYTES);
    QuestionRecord r = standard_record(1);
    write_record(bank, &r);
    // The bank is still open here, so a record held back in a buffer until close_bank would be
    // missing from the file.
    EXPECT_EQ(read_file("DLU.REQ"), bytes_of(r));
    QuestionBank reader{console().errors};
    // A second bank opens the same file while the first still holds it, and by a name in the other
    // letter case.
    open_bank(reader, "dlu.req", STANDARD_RECORD_BYTES, BankAccess::READ_ONLY);
    EXPECT_EQ(count_records(reader), 1);
    close_bank(reader);
    close_bank(bank);
    EXPECT_EQ(console().errors.number(), 0);
}

TEST_F(Bank, SizesAndCountsOfBothLayouts) {
    struct Case {
        const char* what;
        int written_bytes;
        int read_bytes;
        long file_bytes;
        int count;
    };
    // A standard record is 364 bytes and a wide one 654, so 30 of them make 10920 and 19620. Read
    // with the wrong size, 19620 / 364 gives 53 whole records and a rest of 328 bytes, which isn't
    // counted.
    const Case cases[] = {
        {"30 standard", STANDARD_RECORD_BYTES, STANDARD_RECORD_BYTES, 10920, 30},
        {"30 wide", WIDE_RECORD_BYTES, WIDE_RECORD_BYTES, 19620, 30},
        {"30 wide read as standard", WIDE_RECORD_BYTES, STANDARD_RECORD_BYTES, 19620, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes the same name again, so the expected sizes also depend on create_bank
        // cutting what the case before left.
        fill_bank("LTG.REQ", 30, c.written_bytes);
        EXPECT_EQ(file_size("LTG.REQ"), c.file_bytes);
        QuestionBank bank{console().errors};
        open_bank(bank, "LTG.REQ", c.read_bytes);
        EXPECT_EQ(count_records(bank), c.count);
        close_bank(bank);
        EXPECT_EQ(console().io_result(), 0);
    }
}

TEST_F(Bank, ReadsThatFindNoWholeRecordGive100) {
    struct Case {
        const char* what;
        long file_bytes;
        int32_t position;
        int count;
    };
    // 700 bytes are one record of 364 and 336 bytes of a second, so position 1 exists only in part
    // and the count is 1. 728 bytes are exactly two records.
    const Case cases[] = {
        {"empty file", 0, 0, 0},
        {"incomplete last record", 700, 1, 1},
        {"past the end", 728, 5, 2},
        {"negative position", 728, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("RC.REQ", std::string(static_cast<std::size_t>(c.file_bytes), 'r'));
        QuestionBank bank{console().errors};
        open_bank(bank, "RC.REQ", STANDARD_RECORD_BYTES);
        EXPECT_EQ(count_records(bank), c.count);
        seek_record(bank, c.position);
        // io_result hands over the number and clears the slot, so this check leaves it empty for
        // the failure of the read below.
        EXPECT_EQ(console().io_result(), 0) << "any position is accepted";
        QuestionRecord r{};
        read_record(bank, &r);
        EXPECT_EQ(console().io_result(), RUN_ERROR_DISK_READ);
        // A failed read doesn't move the position, so a caller may retry or report the record it
        // stands at.
        EXPECT_EQ(record_position(bank), c.position);
        close_bank(bank);
        EXPECT_EQ(file_size("RC.REQ"), c.file_bytes) << "a failed read changes nothing";
    }
}

// A read of several records at once brings the whole ones and leaves the position; the
// record it cuts short is then read alone and fails as any read of it.
TEST_F(Bank, ReadingAheadBringsTheWholeRecordsAndKeepsThePosition) {
    struct Case {
        const char* what;
        int32_t position;
        int32_t wanted;
        int32_t whole;
    };
    // The file holds four whole records and 100 bytes of a fifth, at positions 0 to 4. Asking for
    // 3 from position 2 brings positions 2 and 3 and stops at the cut one, so 2 are whole.
    const Case cases[] = {
        {"within the bank", 1, 3, 3},
        {"up to the incomplete last record", 2, 3, 2},
        {"at the incomplete last record", 4, 2, 0},
        {"past the end", 9, 2, 0},
        {"negative position", -1, 2, 0},
    };
    fill_bank("LTG.REQ", 4, STANDARD_RECORD_BYTES);
    write_file("LTG.REQ", read_file("LTG.REQ") + std::string(100, 'r'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuestionBank bank{console().errors};
        open_bank(bank, "LTG.REQ", STANDARD_RECORD_BYTES);
        seek_record(bank, c.position);
        QuestionRecord records[3];
        // Filled with a byte that no record here holds, so a question found in the array must have
        // come from this read.
        std::memset(records, 0xAA, sizeof records);
        EXPECT_EQ(read_ahead(bank, records, c.wanted), c.whole);
        // Fewer records than wanted, even none, is no error for read_ahead; the return value alone
        // tells it.
        EXPECT_EQ(console().io_result(), 0);
        EXPECT_EQ(record_position(bank), c.position);
        for (int k = 0; k < c.whole; ++k) {
            std::string question = "Q";  // appended, not "Q" + ...: g++ 12 at -O3 warns of that wrongly
            // fill_bank numbers from 1 and positions count from 0, so from position 1 the first
            // record read is "Q2".
            question += std::to_string(c.position + k + 1);
            EXPECT_EQ(counted_view(records[k].question), question);
        }
        // Every case reads up to the incomplete record or past it.
        QuestionRecord next{};
        // From position 1 with 3 whole records this goes to 4, the incomplete one. With none whole
        // it is the starting position itself, which may be -1 or 9.
        seek_record(bank, c.position + c.whole);
        read_record(bank, &next);
        EXPECT_EQ(console().io_result(), RUN_ERROR_DISK_READ);
        close_bank(bank);
        EXPECT_EQ(console().io_result(), 0);
    }
}

TEST_F(Bank, WritingOverTheIncompleteRecordCompletesIt) {
    write_file("SDH.REQ", std::string(700, 'r'));
    QuestionBank bank{console().errors};
    open_bank(bank, "SDH.REQ", STANDARD_RECORD_BYTES);
    // Position 1 starts at byte 364, where 336 bytes are left. The write covers them and adds 28,
    // which makes the file 728 bytes, two whole records.
    seek_record(bank, 1);
    QuestionRecord r = standard_record(2);
    write_record(bank, &r);
    EXPECT_EQ(count_records(bank), 2);
    close_bank(bank);
    EXPECT_EQ(console().errors.number(), 0);
    EXPECT_EQ(read_file("SDH.REQ"), std::string(364, 'r') + bytes_of(r));
}

TEST_F(Bank, ReadingTakesNoByteBeyondTheRecord) {
    fill_bank("MB.REQ", 3, WIDE_RECORD_BYTES);
    QuestionBank bank{console().errors};
    open_bank(bank, "MB.REQ", STANDARD_RECORD_BYTES);
    WideQuestionRecord buffer;
    // The marker byte shows where the read stopped: byte 363 must have become the file's zero and
    // byte 364 must still be 0xAA.
    std::memset(&buffer, 0xAA, sizeof buffer);
    read_record(bank, &buffer);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&buffer);
    EXPECT_EQ(bytes[STANDARD_RECORD_BYTES - 1], 0);
    EXPECT_EQ(bytes[STANDARD_RECORD_BYTES], 0xAA);
    close_bank(bank);
}

TEST_F(Bank, OpenFailures) {
    QuestionBank bank{console().errors};
    open_bank(bank, "EWSD1.REQ", STANDARD_RECORD_BYTES);
    EXPECT_EQ(console().io_result(), RUN_ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(bank.open);
    EXPECT_EQ(folder_entries(), "") << "opening creates nothing";

    fill_bank("EWSD1.REQ", 2, STANDARD_RECORD_BYTES);
    make_read_only("EWSD1.REQ");
    // The lower-case name must find the upper-case file; otherwise the number would be file not
    // found, not access denied.
    open_bank(bank, "ewsd1.req", STANDARD_RECORD_BYTES);
    EXPECT_EQ(console().io_result(), RUN_ERROR_ACCESS_DENIED) << "the editors open a bank for writing; only the quiz reads one read-only";
    EXPECT_FALSE(bank.open);
    // Creating cuts an existing file, so the refusal must come before the cut; the size check
    // below proves that it does.
    create_bank(bank, "EWSD1.REQ", STANDARD_RECORD_BYTES);
    EXPECT_EQ(console().io_result(), RUN_ERROR_ACCESS_DENIED);
    EXPECT_EQ(file_size("EWSD1.REQ"), 2 * STANDARD_RECORD_BYTES) << "not cut";

    open_bank(bank, "EWSD1.REQ", STANDARD_RECORD_BYTES, BankAccess::READ_ONLY);
    EXPECT_EQ(console().io_result(), 0);
    EXPECT_EQ(count_records(bank), 2);
    close_bank(bank);
}

TEST_F(Bank, CreateCutsAnExistingFileAndFindsItsCaseVariant) {
    fill_bank("ISDNCID.REQ", 5, STANDARD_RECORD_BYTES);
    QuestionBank bank{console().errors};
    // The file keeps its first name, ISDNCID.REQ: the other spelling cuts that file to nothing and
    // makes no second one beside it.
    create_bank(bank, "isdncid.REQ", STANDARD_RECORD_BYTES);
    EXPECT_EQ(count_records(bank), 0);
    QuestionRecord r = standard_record(1);
    write_record(bank, &r);
    close_bank(bank);
    open_bank(bank, "ISDNCID.REQ", STANDARD_RECORD_BYTES);
    EXPECT_EQ(count_records(bank), 1) << "the editor's record counts in the quiz's bank";
    close_bank(bank);
    EXPECT_EQ(console().errors.number(), 0);
    EXPECT_EQ(folder_entries(), "ISDNCID.REQ");
}

TEST_F(Bank, OpeningAnOpenBankClosesItFirst) {
    fill_bank("A.REQ", 1, STANDARD_RECORD_BYTES);
    fill_bank("B.REQ", 2, STANDARD_RECORD_BYTES);
    QuestionBank bank{console().errors};
    open_bank(bank, "A.REQ", STANDARD_RECORD_BYTES);
    // Kept as a number only, to compare after the second open; the handle itself is closed by
    // then.
    intptr_t first_handle = bank.handle.handle;
    open_bank(bank, "B.REQ", STANDARD_RECORD_BYTES);
    // The lowest free handle is reused only when the first one was closed.
    EXPECT_EQ(bank.handle.handle, first_handle);
    EXPECT_EQ(count_records(bank), 2);
    close_bank(bank);
    EXPECT_EQ(console().errors.number(), 0);
}

TEST_F(Bank, OperationsOnABankThatIsNotOpenGive103) {
    struct Case {
        const char* what;
        std::function<void(QuestionBank&)> operation;
    };
    // Shared by the cases through their captures, so it must outlive the array; its content plays
    // no part.
    QuestionRecord r{};
    const Case cases[] = {
        {"seek", [](QuestionBank& b) { seek_record(b, 0); }},
        {"read", [&](QuestionBank& b) { read_record(b, &r); }},
        {"read ahead", [&](QuestionBank& b) { EXPECT_EQ(read_ahead(b, &r, 1), 0); }},
        {"write", [&](QuestionBank& b) { write_record(b, &r); }},
        {"count", [](QuestionBank& b) { count_records(b); }},
        {"position", [](QuestionBank& b) { record_position(b); }},
        {"close", [](QuestionBank& b) { close_bank(b); }},
    };
    fill_bank("CP113.REQ", 1, STANDARD_RECORD_BYTES);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuestionBank never{console().errors};
        c.operation(never);
        EXPECT_EQ(console().io_result(), RUN_ERROR_FILE_NOT_OPEN);
        // A closed bank is tried as well as one never opened, since it might still carry its old
        // handle and reach the file through it.
        QuestionBank closed{console().errors};
        open_bank(closed, "cp113.REQ", STANDARD_RECORD_BYTES);
        close_bank(closed);
        // The slot must be empty before the operation, or an error of the open or close would pass
        // for the one expected.
        ASSERT_EQ(console().io_result(), 0);
        c.operation(closed);
        EXPECT_EQ(console().io_result(), RUN_ERROR_FILE_NOT_OPEN);
    }
    // Still one record long, so the refused write did not reach the file.
    EXPECT_EQ(file_size("CP113.REQ"), STANDARD_RECORD_BYTES);
}

TEST_F(Bank, FullDiskWriteGives101AndKeepsTheEarlierRecords) {
    if (!enter_small_disk(4096)) GTEST_SKIP() << "needs a small tmpfs (run as root)";
    QuestionBank bank{console().errors};
    create_bank(bank, "SC.REQ", STANDARD_RECORD_BYTES);
    for (int n = 1; n <= 11; ++n) {  // 4004 bytes: the next record fits only in part
        QuestionRecord r = standard_record(n);
        write_record(bank, &r);
    }
    ASSERT_EQ(console().errors.number(), 0);
    QuestionRecord r = standard_record(12);
    // Only 92 of the 4096 bytes are left, too few for a record of 364. The write fails, the
    // position stays at 11 and the count takes in whole records only.
    write_record(bank, &r);
    EXPECT_EQ(console().io_result(), RUN_ERROR_DISK_WRITE);
    EXPECT_EQ(record_position(bank), 11);
    EXPECT_EQ(count_records(bank), 11);
    close_bank(bank);
    QuestionRecord last{};
    // Opened afresh, so the eleventh record is read back from the disk after the failed write that
    // followed it.
    open_bank(bank, "SC.REQ", STANDARD_RECORD_BYTES);
    seek_record(bank, 10);
    read_record(bank, &last);
    EXPECT_EQ(bytes_of(last), bytes_of(standard_record(11)));
    close_bank(bank);
    EXPECT_EQ(console().errors.number(), 0);
}

TEST_F(Bank, WriteToAFullDiskGives101) {
    QuestionBank bank{console().errors};
    create_bank(bank, "full.req", STANDARD_RECORD_BYTES);
    ASSERT_EQ(console().io_result(), 0);
    QuestionRecord r = standard_record(1);
    {
        // The limit holds only inside this block, so it is gone before the slot is checked and the
        // bank closed.
        FileSizeLimit full_disk(100);  // part of the record fits
        if (!full_disk.active) GTEST_SKIP() << "no file size limit to stand in for a full disk here";
        write_record(bank, &r);
    }
    EXPECT_EQ(console().io_result(), RUN_ERROR_DISK_WRITE);
    close_bank(bank);
}

TEST(CountedText, LengthByteAndCapacity) {
    CountedString<120> s{};
    // Ten characters more than the field holds: the text is cut to the capacity without an error,
    // and the length byte gives what was stored.
    set_counted(s, std::string(130, 'q'));
    EXPECT_EQ(s.length, 120);
    EXPECT_EQ(counted_view(s), std::string(120, 'q'));
    set_counted(s, "ab");
    EXPECT_EQ(s.length, 2);
    EXPECT_EQ(s.text[2], 'q') << "the bytes past the length keep what they held";
    s.length = 200;  // a damaged file: nothing beyond the field is used
    // The length byte can say up to 255, more than the 120 bytes of text, so counted_view must
    // stop at the capacity.
    EXPECT_EQ(counted_view(s).size(), 120u);
}

}  // namespace
