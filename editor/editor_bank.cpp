#include "editor/editor_bank.h"

#include "editor/editor.h"
#include "editor/editor_stops.h"

void open_editor_bank(Editor& editor) {
    open_bank(editor.bank_file, editor.names.bank, editor.build->layout->record_bytes);
    editor.console.io_check(bank_stop(editor));
}

void create_editor_bank(Editor& editor) {
    create_bank(editor.bank_file, editor.names.bank, editor.build->layout->record_bytes);
    editor.console.io_check(bank_stop(editor));
}

void refuse_link_to_no_bank(Editor& editor) {
    FileStatus status{};
    if (file_status(resolve_file_name(editor.names.bank), status) == 0 && status.link && !status.exists)
        editor.console.runtime_stop(RUN_ERROR_FILE_NOT_FOUND, bank_stop(editor));
}

void close_editor_bank(Editor& editor) {
    close_bank(editor.bank_file);
    editor.console.io_check(bank_stop(editor));
}

void seek_editor_record(Editor& editor, int32_t position) {
    seek_record(editor.bank_file, position);
    editor.console.io_check(bank_stop(editor));
}

void read_editor_record(Editor& editor) {
    read_record(editor.bank_file, editor.record_buffer);
    editor.console.io_check(bank_stop(editor));
}

int32_t read_editor_records_ahead(Editor& editor, uint8_t* records, int32_t count) {
    int32_t whole = read_ahead(editor.bank_file, records, count);
    editor.console.io_check(bank_stop(editor));
    return whole;
}

int32_t editor_record_position(Editor& editor) {
    int32_t position = record_position(editor.bank_file);
    editor.console.io_check(bank_stop(editor));
    return position;
}

void write_editor_record(Editor& editor) {
    write_record(editor.bank_file, editor.record_buffer);
    editor.console.io_check(bank_stop(editor));
}

int32_t count_editor_records(Editor& editor) {
    int32_t count = count_records(editor.bank_file);
    editor.console.io_check(bank_stop(editor));
    return count;
}
