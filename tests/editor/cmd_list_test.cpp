// The list command: every record, a pause after every full page, the last one included.
#include <ostream>
#include <vector>

#include "tests/editor/editor_fixture.h"
#include "tests/editor/screen_texts.h"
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

}  // namespace
