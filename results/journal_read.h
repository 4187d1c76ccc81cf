#pragma once
// The journal beside a results log read back: its rows grouped into the tests they
// came from, and the rows of tests begun. Rows in any other shape (a spreadsheet's
// re-save, a hand edit) and a last row left without its line end are reported by line
// and skipped. A year's journal holds a million rows: it is read a piece at a time, and
// each test keeps its questions packed.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bank/exam_size.h"
#include "results/compact_text.h"
#include "results/journal_format.h"

struct JournalQuestion {
    int question;    // 1 to 10
    int record;      // the bank's record number
    std::string_view bank;  // held by the test's questions
    int slot;        // 1 to 3, 0 when expired
    int answer;      // the stored answer chosen (1 the correct one), 0 when expired
    bool correct;
    int ticks;
    Outcome outcome;
};

// The questions of one test, at most ten, in the order asked: a few bytes each, the
// bank's name kept once for all of them.
class TestQuestions {
public:
    TestQuestions() = default;
    // So that a test's questions can be given as a list.
    TestQuestions(const std::vector<JournalQuestion>& questions);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Unpacked where it is asked for: every figure walks every question.
    JournalQuestion operator[](std::size_t i) const {
        const Packed& p = packed_[i];
        return {p.question, p.record, bank_at(p.bank), p.marks & 3, (p.marks >> 2) & 3, ((p.marks >> 4) & 1) != 0,
                p.ticks, static_cast<Outcome>(p.marks >> 5)};
    }
    JournalQuestion back() const { return (*this)[count_ - 1u]; }
    // False when the test already has its ten.
    bool push_back(const JournalQuestion& question);
    // The same for a question of the same bank as the one before it (its `bank` unread),
    // without looking the bank up; false as well when there is none before it.
    bool push_back_in_last_bank(const JournalQuestion& question) {
        if (count_ == 0 || count_ == packed_.size()) return false;
        put(question, packed_[count_ - 1u].bank);
        return true;
    }
    // The banks its questions name, each once.
    std::size_t bank_count() const { return count_ == 0 ? 0 : 1 + more_banks_.size(); }
    std::string_view bank(std::size_t index) const { return bank_at(index); }
    // A question's record, and its bank as an index of those, without the rest unpacked.
    int record(std::size_t i) const { return packed_[i].record; }
    std::size_t bank_index(std::size_t i) const { return packed_[i].bank; }

    class Iterator {
    public:
        using value_type = JournalQuestion;
        using difference_type = std::ptrdiff_t;
        Iterator(const TestQuestions* questions, std::size_t at) : questions_(questions), at_(at) {}
        JournalQuestion operator*() const { return (*questions_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const TestQuestions* questions_;
        std::size_t at_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

private:
    struct Packed {
        uint16_t record;
        uint8_t ticks;
        uint8_t question;
        uint8_t marks;  // slot, answer, correct and outcome
        uint8_t bank;   // in banks_
    };
    void put(const JournalQuestion& q, std::size_t bank) {
        int marks = q.slot | q.answer << 2 | (q.correct ? 1 : 0) << 4 | static_cast<int>(q.outcome) << 5;
        packed_[count_++] = {static_cast<uint16_t>(q.record), static_cast<uint8_t>(q.ticks),
                             static_cast<uint8_t>(q.question), static_cast<uint8_t>(marks), static_cast<uint8_t>(bank)};
    }
    std::string_view bank_at(std::size_t index) const {
        return index == 0 ? bank_.view() : std::string_view(more_banks_[index - 1]);
    }
    std::array<Packed, QUESTIONS_PER_TEST> packed_{};
    uint8_t count_ = 0;
    CompactText bank_;                     // the first question's bank, as every question has it
    std::vector<std::string> more_banks_;  // any other, once each
};

struct JournalTest {
    int line_no;           // the line of its first row
    CompactTime finished;  // ISO 8601, as written
    CompactTime started;   // the same; empty in a journal older than the start rows
    CompactText program;
    CompactText name;      // UTF-8
    int grade_tenths;
    TestQuestions questions;  // in the order asked
};

// A test begun: its row, written when the name was entered.
struct JournalStart {
    int line_no;
    CompactTime started;  // ISO 8601, as written
    CompactText program;
    CompactText name;     // UTF-8
};

struct JournalFault {
    int line_no;
    std::string message;  // in Romanian
};

struct JournalText {
    std::deque<JournalTest> tests;     // in the order they finished; a test stays where it is
    std::deque<JournalStart> starts;   // in the order they began
    std::vector<JournalFault> faults;
};

// The bytes of a file a piece at a time: up to `room` bytes into `into`, `got` how many
// (0 at the end); a nonzero error number ends the reading with it.
using ByteSource = std::function<uint16_t(char* into, std::size_t room, std::size_t& got)>;

// The fields of one CSV record (RFC 4180: quoted fields may hold commas, doubled quotes
// and line ends), with the line it starts on. The fields are views of the bytes read,
// or of the record's own copy where quotes were undone, valid while it is handed over.
struct CsvFields {
    int line_no;
    std::span<const std::string_view> fields;
    bool whole;  // ended by its line end (the last record of a torn write is not)
    bool quoted;  // a field of it was in quotes; when none was, every field is a view of the
                  // bytes read, in their order, one comma apart
};
// Each record of the source as it is read; the source's error number, or 0.
uint16_t for_each_csv_fields(const ByteSource& source, const std::function<void(const CsvFields&)>& take);

// The same, each record's fields as strings.
struct CsvRecord {
    int line_no;
    std::vector<std::string> fields;
    bool whole;
};
void for_each_csv_record(std::string_view text, const std::function<void(const CsvRecord&)>& take);

// The journal from its source into `journal`; the source's error number, or 0.
uint16_t read_journal(const ByteSource& source, JournalText& journal);
// The same, every row split into its fields and taken as they say. read_journal reads a
// test's later rows in one pass instead, and must agree with this.
uint16_t read_journal_field_by_field(const ByteSource& source, JournalText& journal);
JournalText read_journal_text(std::string_view text);

// A source of the bytes of `text`.
ByteSource text_source(std::string_view text);

// A grade as written in the log and the journal: "7.5" is 75; -1 for anything else.
int grade_tenths_of(std::string_view text);
