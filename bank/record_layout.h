#pragma once
// The two record layouts of a question bank, described once: the record's size, and for
// each of its four texts the byte of its length byte and the characters it holds. The
// record types, the editors, the converter and the test fixtures take their numbers here.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int TEXTS_PER_RECORD = 4;  // the question, then answers 1 to 3, 1 the correct one

struct RecordField {
    int offset;    // the length byte, counted from the record's first byte
    int capacity;  // the characters that follow it
};

struct RecordLayout {
    std::string_view name;  // as messages name it
    int record_bytes;
    int question_capacity;
    int answer_capacity;
    RecordField texts[TEXTS_PER_RECORD];
};

// The texts follow one another without gaps, each a length byte and its characters, and
// the record has no other field.
constexpr RecordLayout layout_of(std::string_view name, int question_capacity, int answer_capacity) {
    RecordLayout layout{name, 0, question_capacity, answer_capacity, {}};
    for (int text = 0; text < TEXTS_PER_RECORD; ++text) {
        int capacity = text == 0 ? question_capacity : answer_capacity;
        layout.texts[text] = {layout.record_bytes, capacity};
        layout.record_bytes += 1 + capacity;
    }
    return layout;
}

enum LayoutRow : uint8_t { STANDARD_LAYOUT, WIDE_LAYOUT };

inline constexpr RecordLayout RECORD_LAYOUTS[] = {
    layout_of("standard", 120, 80),
    layout_of("wide", 200, 150),
};
inline constexpr const RecordLayout& STANDARD_RECORD = RECORD_LAYOUTS[STANDARD_LAYOUT];
inline constexpr const RecordLayout& WIDE_RECORD = RECORD_LAYOUTS[WIDE_LAYOUT];

// The files' format: these numbers never change.
static_assert(STANDARD_RECORD.record_bytes == 364 && STANDARD_RECORD.texts[1].offset == 121 &&
              STANDARD_RECORD.texts[2].offset == 202 && STANDARD_RECORD.texts[3].offset == 283);
static_assert(WIDE_RECORD.record_bytes == 654 && WIDE_RECORD.texts[1].offset == 201 &&
              WIDE_RECORD.texts[2].offset == 352 && WIDE_RECORD.texts[3].offset == 503);

// Text 0 is the question, texts 1 to 3 the answers in their stored order.
constexpr std::size_t text_offset(const RecordLayout& layout, int text) {
    return static_cast<std::size_t>(layout.texts[text].offset);
}
constexpr int text_capacity(const RecordLayout& layout, int text) { return layout.texts[text].capacity; }
