#include "console/errors.h"
#include "console/line_input.h"
#include "console/screen.h"
#include "editor/editor_bank.h"
#include "editor/editor_commands.h"
#include "editor/editor_state.h"
#include "editor/record_forms.h"

void cmd_list() {
    open_editor_bank();
    clear_screen();
    int32_t records = count_editor_records();
    for (editor.list_counter = 1; editor.list_counter <= records; ++editor.list_counter) {
        read_editor_record();
        show_record();
        // A full page waits for a typed line, also when it ends the listing.
        if (editor.list_counter % editor.build->list_page_records == 0) {
            skip_line();
            io_check();
            clear_screen();
        }
    }
    close_editor_bank();
}
