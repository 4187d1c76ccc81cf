#pragma once
// The bank operations on editor.bank_file with the build's record size, each followed at
// once by the check.
#include <cstdint>

#include "editor/editor.h"

void open_editor_bank(Editor& editor);    // the existing bank; 2 when there is none
void create_editor_bank(Editor& editor);  // a new empty bank; an existing one is cut to length 0
// A bank's name that is a link to no file (to nothing, or round a loop) stops with 2, as
// banktext refuses it: a create never makes the file a link points at.
void refuse_link_to_no_bank(Editor& editor);
void close_editor_bank(Editor& editor);
void seek_editor_record(Editor& editor, int32_t position);  // 0-based
void read_editor_record(Editor& editor);                    // into record_buffer
// Up to `count` records from the position on into `records`, the position kept; how
// many came whole (read_ahead).
int32_t read_editor_records_ahead(Editor& editor, uint8_t* records, int32_t count);
int32_t editor_record_position(Editor& editor);
void write_editor_record(Editor& editor);                   // from record_buffer
int32_t count_editor_records(Editor& editor);
