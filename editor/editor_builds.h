#pragma once
// The two editor builds: one row each of EDITOR_BUILDS, chosen by its index when a
// program is built. Nothing else differs between them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bank/record_layout.h"

// Records typed in by the create command, in both builds.
inline constexpr int NEW_BANK_RECORDS = 30;

enum class AddMode : uint8_t {
    ADD_ONE,       // one record per add command
    ADD_UNTIL_NO,  // records until the add question is answered N or n
};

// The list command shows every record of the bank in both builds, so the listing rule
// is one rule and has no column here.
struct EditorBuild {
    std::string_view bank_name;    // the only bank the editor touches, in the current directory
    std::string_view backup_name;  // the copy made before the create command cuts the bank
    const RecordLayout* layout;    // standard or wide: the record size and each field's place
    int list_page_records;         // the listing pauses after every this many records
    AddMode add_mode;
};

inline constexpr int BANKEDIT = 0;
inline constexpr int BANKEDIT_WIDE = 1;

inline constexpr EditorBuild EDITOR_BUILDS[] = {
    {"isdncid.REQ", "isdncid.BAK", &STANDARD_RECORD, 5, AddMode::ADD_ONE},
    {"ISDNCID.REQ", "ISDNCID.BAK", &WIDE_RECORD, 4, AddMode::ADD_UNTIL_NO},
};

// Where the fields of a record stand in the record buffer.
inline constexpr int QUESTION_OFFSET = 0;
static_assert(STANDARD_RECORD.texts[0].offset == QUESTION_OFFSET && WIDE_RECORD.texts[0].offset == QUESTION_OFFSET);

constexpr int answer_offset(const EditorBuild& build, int answer_no) { return build.layout->texts[answer_no].offset; }
