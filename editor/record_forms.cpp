#include "editor/record_forms.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "editor/editor_screen.h"
#include "editor/editor.h"
#include "editor/editor_texts.h"

namespace {

int answer_field(const Editor& editor, int answer_no) { return answer_offset(*editor.build, answer_no); }

// The texts and the number that make one row of the display form, put together for one
// console write: a listed page is twenty such rows, and every write has its own cost.
// The row shows the same; the break key is seen at the row's end.
class FormRow {
public:
    FormRow& text(std::string_view part) {
        std::memcpy(bytes_ + length_, part.data(), part.size());
        length_ += part.size();
        return *this;
    }
    FormRow& number(int32_t value) {
        length_ = static_cast<std::size_t>(std::to_chars(bytes_ + length_, bytes_ + sizeof bytes_, value).ptr - bytes_);
        return *this;
    }
    std::string_view view() const { return {bytes_, length_}; }

private:
    char bytes_[64 + 255];  // the form's texts and a number, and a field of at most 255 characters
    std::size_t length_ = 0;
};

}  // namespace

void enter_record(Editor& editor, int32_t header_number) {
    const EditorBuild& build = *editor.build;
    write_screen_text(editor, ENTRY_HEADER);
    write_screen_number(editor, header_number);
    write_screen_newline(editor);
    type_field(editor, QUESTION_OFFSET, build.layout->question_capacity);
    write_screen_text(editor, field_text(editor, QUESTION_OFFSET, build.layout->question_capacity));
    write_screen_newline(editor);
    write_screen_text(editor, ENTRY_ANSWERS);
    write_screen_newline(editor);
    for (editor.answer_no = 1; editor.answer_no <= 3; ++editor.answer_no) {
        type_field(editor, answer_field(editor, editor.answer_no), build.layout->answer_capacity);
        write_screen_text(editor, field_text(editor, answer_field(editor, editor.answer_no), build.layout->answer_capacity));
        write_screen_newline(editor);
    }
}

void show_record(Editor& editor) {
    int32_t number = record_position(editor.bank_file);
    editor.console.io_check();
    write_screen_text(editor, FormRow().text(DISPLAY_HEADER).number(number).view());
    write_screen_newline(editor);
    write_screen_text(editor, field_text(editor, QUESTION_OFFSET, editor.build->layout->question_capacity));
    write_screen_newline(editor);
    show_answers(editor);
}

void show_answers(Editor& editor) {
    for (editor.answer_no = 1; editor.answer_no <= 3; ++editor.answer_no) {
        const std::string_view answer =
            field_text(editor, answer_field(editor, editor.answer_no), editor.build->layout->answer_capacity);
        write_screen_text(editor, FormRow().text(ANSWER_MARK).number(editor.answer_no).text(ANSWER_GAP).text(answer).view());
        write_screen_newline(editor);
    }
}
