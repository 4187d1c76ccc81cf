#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/editor_bank.h"
#include "editor/editor_commands.h"
#include "editor/editor.h"
#include "editor/record_forms.h"

namespace {

// The records of the page being listed, read with one read: a record a time cost the
// listing a system call per record.
struct ListedPage {
    std::vector<uint8_t> bytes;  // room for a page of records
    int32_t first = 0;           // the position of the first record in it
    int32_t whole = 0;           // the records it holds
};

// The next record into record_buffer and the position past it, as read_record leaves
// them: from the page, read anew from the record once used up. A record that the new
// read does not bring whole is read alone, which stops the list as a read of it always
// did.
void read_listed_record(Editor& editor, ListedPage& page, int32_t records_left) {
    const int32_t position = editor_record_position(editor);
    const auto record_bytes = static_cast<std::size_t>(editor.build->layout->record_bytes);
    if (position < page.first || position - page.first >= page.whole) {
        page.first = position;
        const int32_t wanted = std::min(records_left, static_cast<int32_t>(editor.build->list_page_records));
        page.whole = read_editor_records_ahead(editor, page.bytes.data(), wanted);
    }
    if (position - page.first >= page.whole) {
        read_editor_record(editor);
        return;
    }
    const std::size_t index = static_cast<std::size_t>(position - page.first);
    std::memcpy(editor.record_buffer, page.bytes.data() + index * record_bytes, record_bytes);
    seek_editor_record(editor, position + 1);
}

}  // namespace

void cmd_list(Editor& editor) {
    open_editor_bank(editor);
    editor.console.clear_screen();
    int32_t records = count_editor_records(editor);
    ListedPage page;
    page.bytes.resize(static_cast<std::size_t>(editor.build->list_page_records * editor.build->layout->record_bytes));
    for (editor.list_counter = 1; editor.list_counter <= records; ++editor.list_counter) {
        read_listed_record(editor, page, records - editor.list_counter + 1);
        show_record(editor);
        // A full page waits for a typed line, also when it ends the listing.
        if (editor.list_counter % editor.build->list_page_records == 0) {
            editor.console.skip_line();
            editor.console.io_check();
            editor.console.clear_screen();
        }
    }
    close_editor_bank(editor);
}
