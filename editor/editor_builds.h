#pragma once
// The two editor builds: one row each of EDITOR_BUILDS, chosen by its index when a
// program is built. Nothing else differs between them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bank/question_record.h"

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
    int record_bytes;              // the record layout: 364 standard, 654 wide
    int question_capacity;         // characters of the question field
    int answer_capacity;           // characters of each answer field
    int list_page_records;         // the listing pauses after every this many records
    AddMode add_mode;
};

inline constexpr int BANKEDIT = 0;
inline constexpr int BANKEDIT_WIDE = 1;

inline constexpr EditorBuild EDITOR_BUILDS[] = {
    {"isdncid.REQ", "isdncid.BAK", STANDARD_RECORD_BYTES, 120, 80, 5, AddMode::ADD_ONE},
    {"ISDNCID.REQ", "ISDNCID.BAK", WIDE_RECORD_BYTES, 200, 150, 4, AddMode::ADD_UNTIL_NO},
};

// Where the fields of a record stand in the record buffer: the question first, then the
// three answers, each a length byte and its characters, without gaps.
inline constexpr int QUESTION_OFFSET = 0;

constexpr int answer_offset(const EditorBuild& build, int answer_no) {
    return 1 + build.question_capacity + (answer_no - 1) * (1 + build.answer_capacity);
}

constexpr int layout_bytes(const EditorBuild& build) { return answer_offset(build, 4); }

static_assert(layout_bytes(EDITOR_BUILDS[BANKEDIT]) == sizeof(QuestionRecord));
static_assert(answer_offset(EDITOR_BUILDS[BANKEDIT], 1) == offsetof(QuestionRecord, answers));
static_assert(answer_offset(EDITOR_BUILDS[BANKEDIT], 3) == 283);
static_assert(layout_bytes(EDITOR_BUILDS[BANKEDIT_WIDE]) == sizeof(WideQuestionRecord));
static_assert(answer_offset(EDITOR_BUILDS[BANKEDIT_WIDE], 1) == offsetof(WideQuestionRecord, answers));
static_assert(answer_offset(EDITOR_BUILDS[BANKEDIT_WIDE], 3) == 503);
