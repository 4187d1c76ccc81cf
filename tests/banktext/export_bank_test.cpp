// A bank read for export in blocks of records: every record in its order, the last
// block short, and a block that fails to be read taken a record at a time instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banktext/bank_files.h"
#include "tests/banktext/bank_fixture.h"
#include "tests/support/platform_fault.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace {

const BankLayout& STANDARD = BANK_LAYOUTS[STANDARD_LAYOUT];

std::string records_read(const std::string& name) {
    ExportBank bank;
    if (!open_export_bank(name, STANDARD, bank)) return "not opened";
    std::string all, record;
    for (int32_t number = 1; number <= bank.records; ++number) {
        if (!read_export_record(bank, name, record)) return std::string("failed at ").append(std::to_string(number));
        all += record;
    }
    close_export_bank(bank);
    return all;
}

TEST(ExportBank, RecordsComeInTheirOrderWhateverTheBlocks) {
    ScratchFolder scratch;
    ASSERT_TRUE(make_scratch_folder(scratch, "export_bank"));
    std::vector<FixtureRecord> records;
    for (int n = 0; n < 300; ++n) records.push_back({{std::string("Q").append(std::to_string(n)), "a", "b", std::to_string(n)}});
    const std::string bank = bank_bytes(STANDARD, records);
    const std::string name = scratch.path + "/BANK.REQ";
    write_file(name, bank);
    // (Compared as booleans: a bank's bytes make no readable message.)
    EXPECT_TRUE(records_read(name) == bank);
    // The first block's read fails, then the second's.
    for (int use : {1, 2}) {
        PlatformFault<&PlatformCalls::read_at> fault(use, RUN_ERROR_GENERAL_FAILURE);
        EXPECT_TRUE(records_read(name) == bank) << use;
        EXPECT_GT(fault.uses(), 3) << use;
    }
    leave_scratch_folder(scratch);
}

}  // namespace
