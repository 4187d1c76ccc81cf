// A disk that fails part-way through a record: the record is neither read nor written,
// and the slot holds the disk's own error, not the short count's 100 or 101.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "bank/question_bank.h"
#include "bank/question_record.h"
#include "console/console.h"
#include "tests/console/file_fixture.h"
#include "tests/support/scripted_device.h"
#include "tests/support/transfer_failure.h"

namespace {

using FailingBank = InTempFolder;

TEST_F(FailingBank, ARecordThatTheDiskFailsPartWayStopsWithTheDisksError) {
    struct Case {
        const char* what;
        Transfer entry;
        std::size_t before;  // the bytes that go before the failure
        std::function<void(QuestionBank&, QuestionRecord*)> operation;
    };
    const Case cases[] = {
        {"a record read", Transfer::READ_AT, 100, [](QuestionBank& bank, QuestionRecord* r) { read_record(bank, r); }},
        {"a record written", Transfer::WRITE_AT, 100, [](QuestionBank& bank, QuestionRecord* r) { write_record(bank, r); }},
        // A whole record before the failure: the page brings none of them all the same.
        {"a page read ahead", Transfer::READ_AT, STANDARD_RECORD_BYTES + 100,
         [](QuestionBank& bank, QuestionRecord* r) { EXPECT_EQ(read_ahead(bank, r, 3), 0) << "no record of it"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("FAIL.REQ", std::string(4 * STANDARD_RECORD_BYTES, 'r'));
        QuestionBank bank{console().errors};
        open_bank(bank, "FAIL.REQ", STANDARD_RECORD_BYTES);
        seek_record(bank, 1);
        QuestionRecord records[3];
        std::memset(records, 'w', sizeof records);
        {
            TransferFailure failure(c.entry, 1, c.before);
            ASSERT_TRUE(failure.ready());
            c.operation(bank, records);
            EXPECT_EQ(failure.uses(), 1);
        }
        EXPECT_EQ(console().io_result(), RUN_ERROR_GENERAL_FAILURE);
        EXPECT_EQ(record_position(bank), 1) << "the position stays at the record";
        close_bank(bank);
        EXPECT_EQ(console().io_result(), 0);
    }
}

}  // namespace
