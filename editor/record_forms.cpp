#include "editor/record_forms.h"

#include "console/errors.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/editor_texts.h"

namespace {

int answer_field(int answer_no) { return answer_offset(*editor.build, answer_no); }

}  // namespace

void enter_record(int32_t header_number) {
    const EditorBuild& build = *editor.build;
    write_screen_text(ENTRY_HEADER);
    write_screen_number(header_number);
    write_screen_newline();
    type_field(QUESTION_OFFSET, build.layout->question_capacity);
    write_screen_text(field_text(QUESTION_OFFSET, build.layout->question_capacity));
    write_screen_newline();
    write_screen_text(ENTRY_ANSWERS);
    write_screen_newline();
    for (editor.answer_no = 1; editor.answer_no <= 3; ++editor.answer_no) {
        type_field(answer_field(editor.answer_no), build.layout->answer_capacity);
        write_screen_text(field_text(answer_field(editor.answer_no), build.layout->answer_capacity));
        write_screen_newline();
    }
}

void show_record() {
    write_screen_text(DISPLAY_HEADER);
    int32_t number = record_position(editor.bank_file);
    io_check();
    write_screen_number(number);
    write_screen_newline();
    write_screen_text(field_text(QUESTION_OFFSET, editor.build->layout->question_capacity));
    write_screen_newline();
    show_answers();
}

void show_answers() {
    for (editor.answer_no = 1; editor.answer_no <= 3; ++editor.answer_no) {
        write_screen_text(ANSWER_MARK);
        write_screen_number(editor.answer_no);
        write_screen_text(ANSWER_GAP);
        write_screen_text(field_text(answer_field(editor.answer_no), editor.build->layout->answer_capacity));
        write_screen_newline();
    }
}
