// The list command: every record, a pause after every full page, the last one included.
#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/platform_calls.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/screen_texts.h"
#include "tests/support/platform_fault.h"
#include "tests/support/scripted_device.h"

namespace {

struct ListCase {
    int row;
    int records;
};

// Pages of 5 in bankedit and 4 in bankedit_wide; banks that end on a full page and
// banks that end inside one; an empty bank lists nothing.
const ListCase LIST_CASES[] = {
    {BANKEDIT, 30}, {BANKEDIT, 29}, {BANKEDIT, 7}, {BANKEDIT, 1}, {BANKEDIT, 0},
    {BANKEDIT_WIDE, 30}, {BANKEDIT_WIDE, 9}, {BANKEDIT_WIDE, 8}, {BANKEDIT_WIDE, 1}, {BANKEDIT_WIDE, 0},
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << EDITOR_BUILDS[c.row].bank_name << " with " << c.records << " records";
}

class EditorListTest : public EditorTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(EditorListTest, ListsEveryRecordPausingAfterEachFullPage) {
    const ListCase& c = GetParam();
    const EditorBuild& build = EDITOR_BUILDS[c.row];
    write_file(std::string(build.bank_name), numbered_bank(build, c.records));
    // One line per pause, each with its own text, so that the output shows where it was taken.
    type_lines({"C"});
    std::vector<std::string> expected;
    for (int n = 1; n <= c.records; ++n) {
        std::string number = std::to_string(n);
        expected.push_back("Intrebarea " + number + "\r\nQ" + number + "\r\n R 1   A" + number + "1\r\n");
        if (n % build.list_page_records == 0) {
            script_line("page " + number);
            expected.push_back(" R 3   A" + number + "3\r\npage " + number + "\r\n");
        }
    }
    expected.push_back(MENU_TEXT + "\r\nx\r\n");
    type_lines({"x"});
    ASSERT_EQ(run_editor(c.row), 0);
    EXPECT_TRUE(in_order(script_output(), expected));
    // After a pause the screen is cleared, so the menu then stands at the top.
    bool ends_on_a_pause = c.records % build.list_page_records == 0;
    int records_on_screen = c.records % build.list_page_records;
    int menu_row = ends_on_a_pause ? 1 : 1 + 5 * records_on_screen;
    EXPECT_EQ(script_row(menu_row), MENU_ROW);
    EXPECT_EQ(script_row(menu_row + 1), "x");
}

INSTANTIATE_TEST_SUITE_P(Banks, EditorListTest, ::testing::ValuesIn(LIST_CASES));

TEST_F(EditorTest, ListIgnoresAnIncompleteLastRecord) {
    write_file("isdncid.REQ", numbered_bank(EDITOR_BUILDS[BANKEDIT], 2) + std::string(100, 'p'));
    type_lines({"c", "x"});
    ASSERT_EQ(run_editor(BANKEDIT), 0);
    EXPECT_TRUE(in_order(script_output(), {"Intrebarea 2\r\n", MENU_TEXT}));
    EXPECT_EQ(script_output().find("Intrebarea 3"), std::string::npos);
}

// A page's records come in one read: a read that fails stops the list with its number,
// after the pages before it and before any record of its own.
TEST_F(EditorTest, AFailedReadOfAPageStopsTheListWithItsNumber) {
    write_file("isdncid.REQ", numbered_bank(EDITOR_BUILDS[BANKEDIT], 12));
    type_lines({"C", "page 5"});
    PlatformFault<&PlatformCalls::read_at> fault(2, RUN_ERROR_GENERAL_FAILURE);
    EXPECT_EQ(run_editor(BANKEDIT), RUN_ERROR_GENERAL_FAILURE);
    EXPECT_TRUE(in_order(script_output(), {"Intrebarea 5\r\n", "page 5\r\n", "Runtime error 162"}));
    EXPECT_EQ(script_output().find("Intrebarea 6"), std::string::npos);
}

// The bank cut short while it is listed (here: reads see no byte past `file_end`, and
// the first page's read brings only `page_read_records`): a record a page's read missed
// is read again, listed if it is there, and once no read brings it, read alone as every
// record once was, which stops the list with 100.
const PlatformCalls REAL_CALLS = platform_calls();
std::size_t file_end = 0;
std::size_t page_read_records = 0;

uint16_t read_cut_short(PlatformFile file, int64_t offset, void* bytes, std::size_t count, std::size_t& moved) {
    const auto record_bytes = static_cast<std::size_t>(STANDARD_RECORD.record_bytes);
    if (page_read_records > 0 && count > record_bytes) {
        count = std::min(count, page_read_records * record_bytes);
        page_read_records = 0;
    }
    const auto at = static_cast<std::size_t>(offset);
    count = std::min(count, file_end > at ? file_end - at : 0);
    return REAL_CALLS.read_at(file, offset, bytes, count, moved);
}

struct CutShortCase {
    const char* what;
    int file_records;    // what the reads find
    int first_page_read; // records the first page's read brings
    int exit_code;
    int last_listed;
};

TEST_F(EditorTest, RecordsThatAPageReadMissesAreReadAgain) {
    const CutShortCase cases[] = {
        {"a page read short once", 7, 2, 0, 7},
        {"the file cut after record 6", 6, 5, RUN_ERROR_DISK_READ, 6},
    };
    for (const CutShortCase& c : cases) {
        SCOPED_TRACE(c.what);
        script_reset();
        write_file("isdncid.REQ", numbered_bank(EDITOR_BUILDS[BANKEDIT], 7));
        type_lines({"C", "page 5", "x"});
        file_end = static_cast<std::size_t>(c.file_records * STANDARD_RECORD.record_bytes);
        page_read_records = static_cast<std::size_t>(c.first_page_read);
        platform_calls().read_at = read_cut_short;
        int exit_code = run_editor(BANKEDIT);
        platform_calls().read_at = REAL_CALLS.read_at;
        EXPECT_EQ(exit_code, c.exit_code);
        std::vector<std::string> expected;
        for (int n = 1; n <= c.last_listed; ++n)
            expected.push_back("Intrebarea " + std::to_string(n) + "\r\nQ" + std::to_string(n));
        EXPECT_TRUE(in_order(script_output(), expected));
        EXPECT_EQ(script_output().find("Intrebarea " + std::to_string(c.last_listed + 1)), std::string::npos);
    }
}

}  // namespace
