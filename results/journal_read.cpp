#include "results/journal_read.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/amounts.h"
#include "console/byte_search.h"

namespace {

// A whole decimal number in [low, high], low at least 0, with a minus sign as "-0"
// may have; -1 for anything else. Most of a row's fields are such numbers.
inline int number_in(std::string_view text, int low, int high) {
    if (text.size() == 1) {  // most of them: a slot, an answer, a mark, a grade's digits
        int digit = static_cast<unsigned char>(text[0]) - '0';
        return digit >= low && digit <= high && digit <= 9 ? digit : -1;
    }
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    if (at == text.size()) return -1;
    int value = 0;
    for (; at < text.size(); ++at) {
        unsigned digit = static_cast<unsigned char>(text[at]) - unsigned{'0'};
        if (digit > 9) return -1;
        if (value <= high) value = value * 10 + static_cast<int>(digit);  // past high it stays past
    }
    if (text[0] == '-') value = -value;
    return value >= low && value <= high ? value : -1;
}

inline int outcome_of(std::string_view text) {
    // No two words share both their length and their first byte: only the one those name is compared whole.
    for (int o = 0; o < OUTCOME_COUNT; ++o)
        if (JOURNAL_OUTCOMES[o].size() == text.size() && JOURNAL_OUTCOMES[o][0] == text[0])
            return JOURNAL_OUTCOMES[o] == text ? o : -1;
    return -1;
}

using Fields = std::span<const std::string_view>;

bool is_header(Fields f) {
    std::size_t count = f.size();
    if (count != JOURNAL_COLUMN_COUNT && count != JOURNAL_OLD_COLUMN_COUNT) return false;
    for (std::size_t c = 0; c < count; ++c)
        if (f[c] != JOURNAL_HEADER[c]) return false;
    return true;
}

bool has_columns(Fields f) { return f.size() == JOURNAL_COLUMN_COUNT || f.size() == JOURNAL_OLD_COLUMN_COUNT; }

std::string column_count_fault(Fields f) {
    return "rândul are " + amount(static_cast<long long>(f.size()), "câmp", "câmpuri") + ", nu " +
           std::to_string(JOURNAL_COLUMN_COUNT);
}

bool is_start_row(Fields f) {
    return f.size() == JOURNAL_COLUMN_COUNT && f[JOURNAL_OUTCOME] == JOURNAL_STARTED_OUTCOME;
}

constexpr const char* FIELD_FAULT = "un câmp nu are forma scrisă de test";

// A start row holds the program, the name and the start time, and nothing else.
bool is_whole_start_row(Fields f) {
    bool others_empty = true;
    for (int c : {JOURNAL_FINISHED, JOURNAL_GRADE, JOURNAL_QUESTION, JOURNAL_RECORD, JOURNAL_SLOT, JOURNAL_ANSWER,
                  JOURNAL_CORRECT, JOURNAL_TICKS})
        others_empty = others_empty && f[static_cast<std::size_t>(c)].empty();
    return !f[JOURNAL_STARTED].empty() && !f[JOURNAL_PROGRAM].empty() && others_empty;
}

// What a question's row says of its test, as views of the row.
struct RowTest {
    std::string_view finished, started, program, name;
    int grade_tenths;
};

// The row as a question; false when it is not one.
bool parse_row(Fields f, RowTest& test, JournalQuestion& q) {
    test.finished = f[JOURNAL_FINISHED];
    test.started = f.size() == JOURNAL_COLUMN_COUNT ? f[JOURNAL_STARTED] : std::string_view();
    test.program = f[JOURNAL_PROGRAM];
    test.name = f[JOURNAL_NAME];
    test.grade_tenths = grade_tenths_of(f[JOURNAL_GRADE]);
    q.question = number_in(f[JOURNAL_QUESTION], 1, QUESTIONS_PER_TEST);
    q.record = number_in(f[JOURNAL_RECORD], 1, MAX_DRAWN_RECORDS);
    q.bank = f[JOURNAL_BANK];
    int outcome = outcome_of(f[JOURNAL_OUTCOME]);
    bool expired = outcome == OUTCOME_EXPIRED;
    q.slot = expired && f[JOURNAL_SLOT].empty() ? 0 : number_in(f[JOURNAL_SLOT], 1, 3);
    q.answer = expired && f[JOURNAL_ANSWER].empty() ? 0 : number_in(f[JOURNAL_ANSWER], 1, 3);
    int correct = number_in(f[JOURNAL_CORRECT], 0, 1);
    q.correct = correct == 1;
    q.ticks = number_in(f[JOURNAL_TICKS], 0, 180);
    q.outcome = static_cast<Outcome>(outcome);
    return !test.finished.empty() && test.grade_tenths >= 0 && q.question >= 0 && q.record >= 0 && !q.bank.empty() &&
           q.slot >= 0 && q.answer >= 0 && correct >= 0 && q.ticks >= 0 && outcome >= 0;
}

bool same_test(const JournalTest& a, const RowTest& b) {
    return a.finished == b.finished && a.started == b.started && a.program == b.program && a.name == b.name &&
           a.grade_tenths == b.grade_tenths;
}

// The first comma or line end from `p` on, or `end`.
const char* field_end(const char* p, const char* end) {
    std::size_t at = find_first_of_bytes(std::string_view(p, static_cast<std::size_t>(end - p)), 0,
                                         std::array<char, 2>{',', '\n'});
    return at == std::string_view::npos ? end : p + at;
}

// The CSV records of a source, parsed where the bytes lie: a field without quotes is a
// view of the buffer, and only a quoted one is copied, to undo its quotes.
class CsvStream {
public:
    explicit CsvStream(const ByteSource& source) : source_(source), buffer_(FIRST_ROOM) {}

    // `quick` may take a whole row at the start of the bytes it is given, without quotes
    // and ended by its line end, with the row's line, and says how many bytes that was
    // (0 when it took none); every other record goes to `take`.
    template <typename Quick, typename Take>
    uint16_t run(const Quick& quick, const Take& take) {
        for (;;) {
            if (begin_ == end_ && at_end_) return 0;
            if (std::size_t took = quick(std::string_view(buffer_.data() + begin_, end_ - begin_), line_no_)) {
                begin_ += took;
                ++line_no_;
                continue;
            }
            if (parse_record()) {
                bool blank = record_.size() == 1 && record_[0].empty();
                if (!blank) take({record_line_, record_, whole_, copies_used_ > 0});
                continue;
            }
            if (uint16_t number = read_more()) return number;
        }
    }

private:
    static constexpr std::size_t FIRST_ROOM = std::size_t{1} << 18;

    // Keeps the record begun and fills the rest of the buffer after it, however little a
    // read brings, so that a record is parsed again only once the buffer is full; a
    // record longer than the buffer doubles it.
    uint16_t read_more() {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
        while (end_ < buffer_.size()) {
            std::size_t got = 0;
            if (uint16_t number = source_(buffer_.data() + end_, buffer_.size() - end_, got)) return number;
            if (got == 0) {
                at_end_ = true;
                break;
            }
            end_ += got;
        }
        return 0;
    }

    std::string& next_copy() {
        if (copies_used_ == copies_.size()) copies_.emplace_back();
        std::string& copy = copies_[copies_used_++];
        copy.clear();
        return copy;
    }

    static std::string_view without_cr(std::string_view field) {
        if (!field.empty() && field.back() == '\r') field.remove_suffix(1);
        return field;
    }

#if defined(__SSE2__)
    // The record at begin_ when no quote comes before its line end, and that is among
    // the bytes read: its commas and line end are found sixteen bytes at a time, not
    // field by field, and its fields kept in place. False when the record must be
    // parsed the general way.
    bool plain_record() {
        const __m128i commas = _mm_set1_epi8(','), line_ends = _mm_set1_epi8('\n'), quotes = _mm_set1_epi8('"');
        const char* const end = buffer_.data() + end_;
        const char* start = buffer_.data() + begin_;  // of the field being read
        std::size_t count = 0;
        for (const char* block = start; end - block >= 16; block += 16) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
            auto found = [&bytes](__m128i byte) {
                return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, byte)));
            };
            unsigned comma = found(commas), line = found(line_ends), quote = found(quotes);
            unsigned before_line = line == 0 ? ~0u : (line & -line) - 1;
            if ((quote & before_line) != 0) return false;
            for (comma &= before_line; comma != 0; comma &= comma - 1) {
                const char* at = block + std::countr_zero(comma);
                if (count == plain_.size()) return false;
                plain_[count++] = std::string_view(start, static_cast<std::size_t>(at - start));
                start = at + 1;
            }
            if (line == 0) continue;
            const char* at = block + std::countr_zero(line);
            if (count == plain_.size()) return false;
            plain_[count++] = without_cr(std::string_view(start, static_cast<std::size_t>(at - start)));
            record_ = Fields(plain_.data(), count);
            begin_ = static_cast<std::size_t>(at + 1 - buffer_.data());
            ++line_no_;
            return true;
        }
        return false;
    }
#else
    bool plain_record() { return false; }
#endif

    // The record at begin_, when the bytes read hold all of it (or the source has
    // ended); false when more must be read first.
    bool parse_record() {
        fields_.clear();
        copies_used_ = 0;
        whole_ = true;
        record_line_ = line_no_;
        if (plain_record()) return true;
        int line = line_no_;
        const char* p = buffer_.data() + begin_;
        const char* const end = buffer_.data() + end_;
        for (;;) {
            if (p < end && *p == '"') {
                int ends = quoted_field(p, end, line);
                if (ends < 0) return false;
                if (ends == 0) continue;
                break;
            }
            const char* start = p;
            p = field_end(p, end);
            if (p == end && !at_end_) return false;
            std::string_view field(start, static_cast<std::size_t>(p - start));
            if (p < end && *p == ',') {
                fields_.push_back(field);
                ++p;
                continue;
            }
            // A line end, or the source's end taken for one.
            if (p == end) whole_ = false;
            fields_.push_back(without_cr(field));
            ++line;
            if (p < end) ++p;
            break;
        }
        begin_ = static_cast<std::size_t>(p - buffer_.data());
        line_no_ = line;
        record_ = fields_;
        return true;
    }

    // A field that begins with a quote, read into a copy of its own as the quotes say:
    // -1 when more must be read, 0 when a comma ended it, 1 when it ended the record.
    int quoted_field(const char*& p, const char* end, int& line) {
        std::string& field = next_copy();
        bool quoted = false;
        for (;; ++p) {
            bool past = p >= end;
            if (past && !at_end_) return -1;
            char c = past ? '\n' : *p;
            if (past) whole_ = false;
            if (quoted) {
                if (c == '"' && !past && p + 1 == end && !at_end_) return -1;
                if (c == '"' && p + 1 < end && p[1] == '"') {
                    field += '"';
                    ++p;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    if (c == '\n') ++line;
                    if (past) {  // an unclosed quote ends with the text
                        fields_.push_back(field);
                        return 1;
                    }
                    field += c;
                }
            } else if (c == '"' && field.empty()) {
                quoted = true;
            } else if (c == ',') {
                fields_.push_back(field);
                ++p;
                return 0;
            } else if (c == '\n') {
                fields_.push_back(without_cr(field));
                ++line;
                if (!past) ++p;
                return 1;
            } else {
                field += c;
            }
        }
    }

    const ByteSource& source_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;  // the bytes read and not yet parsed
    bool at_end_ = false;
    int line_no_ = 1;
    int record_line_ = 1;
    bool whole_ = true;
    std::vector<std::string_view> fields_;              // of a record parsed the general way
    std::array<std::string_view, 16> plain_;            // of one without quotes, most rows
    std::span<const std::string_view> record_;          // the one or the other
    std::deque<std::string> copies_;  // a deque, so that the views of earlier copies stay
    std::size_t copies_used_ = 0;
};

// Takes no row: every record goes the general way.
std::size_t no_quick_rows(std::string_view, int) { return 0; }

// The digits of a field and its comma at `p`, at most `longest` of them: their value,
// -1 when the field is empty, -2 for anything else; `p` is left past the comma. A line
// end after `p` stops the scan.
inline int digits_field(const char*& p, std::ptrdiff_t longest) {
    const char* at = p;
    unsigned value = 0;
    for (unsigned digit; (digit = static_cast<unsigned char>(*at) - unsigned{'0'}) <= 9; ++at)
        value = value * 10 + digit;
    std::ptrdiff_t length = at - p;
    if (*at != ',' || length > longest) return -2;
    p = at + 1;
    return length == 0 ? -1 : static_cast<int>(value);
}

// The same for a field of one digit at most: a slot, an answer, a mark.
inline int digit_field(const char*& p) {
    unsigned digit = static_cast<unsigned char>(p[0]) - unsigned{'0'};
    if (digit <= 9 && p[1] == ',') {
        p += 2;
        return static_cast<int>(digit);
    }
    if (p[0] != ',') return -2;
    ++p;
    return -1;
}

// What the last question taken said of its test, as its row's bytes. Most rows are a
// test's later questions: one that begins with those same bytes, is in the same bank and
// ends with the same start time is read in one pass, its test's fields neither split
// nor compared again. Anything else it leaves to the general way.
class LaterRows {
public:
    // After a question row taken the general way, into the journal's last test.
    void remember(const CsvFields& record, int question) {
        Fields f = record.fields;
        // A quoted field is not written in the bytes as it reads.
        known_ = !record.quoted && f.size() == JOURNAL_COLUMN_COUNT;
        if (!known_) return;
        // Taken from the bytes, each with the comma that follows it.
        std::string_view first = f[JOURNAL_FINISHED], last = f[JOURNAL_GRADE], bank = f[JOURNAL_BANK];
        std::string_view pieces[] = {
            {first.data(), static_cast<std::size_t>(last.data() + last.size() + 1 - first.data())},
            {bank.data(), bank.size() + 1},
            f[JOURNAL_STARTED],
        };
        std::size_t size = 0;
        for (std::size_t i = 0; i < 3; ++i) size += sizes_[i] = pieces[i].size();
        if (held_.size() < size) held_.resize(size);
        char* at = held_.data();
        for (std::string_view piece : pieces) {
            if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
            at += piece.size();
        }
        question_ = question;
    }

    // The row at the start of `bytes` taken into `questions`, the journal's last test's,
    // when it is that test's next question; the bytes it took with its line end, or 0.
    std::size_t take(std::string_view bytes, TestQuestions& questions) {
        std::string_view prefix(held_.data(), sizes_[0]), bank(held_.data() + sizes_[0], sizes_[1]);
        std::string_view start_time(held_.data() + sizes_[0] + sizes_[1], sizes_[2]);
        if (!known_ || bytes.size() <= prefix.size() ||
            std::memcmp(bytes.data(), prefix.data(), prefix.size()) != 0)
            return 0;
        const char* p = bytes.data() + prefix.size();
        const char* const line_end =
            static_cast<const char*>(std::memchr(p, '\n', bytes.size() - prefix.size()));
        if (line_end == nullptr) return 0;
        JournalQuestion q{};
        q.question = digits_field(p, 2);
        if (q.question != question_ + 1 || q.question > QUESTIONS_PER_TEST) return 0;
        q.record = digits_field(p, 5);
        if (q.record < 1 || q.record > MAX_DRAWN_RECORDS) return 0;
        if (static_cast<std::size_t>(line_end - p) < bank.size() || std::memcmp(p, bank.data(), bank.size()) != 0)
            return 0;
        p += bank.size();
        int slot = digit_field(p), answer = digit_field(p), correct = digit_field(p);
        int ticks = digits_field(p, 3);
        if (slot < -1 || slot == 0 || slot > 3 || answer < -1 || answer == 0 || answer > 3 || correct < 0 ||
            correct > 1 || ticks < 0 || ticks > 180)
            return 0;
        // The start time ends the row, less the CR the general way takes off; the
        // outcome is all that stands between.
        const char* started = line_end;
        if (started > p && started[-1] == '\r') --started;
        if (static_cast<std::size_t>(started - p) <= start_time.size()) return 0;
        started -= start_time.size();
        if (started[-1] != ',' || std::memcmp(started, start_time.data(), start_time.size()) != 0) return 0;
        int outcome = outcome_of(std::string_view(p, static_cast<std::size_t>(started - 1 - p)));
        // Only an expired question has no slot and no answer.
        if (outcome < 0 || ((slot < 0 || answer < 0) && outcome != OUTCOME_EXPIRED)) return 0;
        q.slot = slot < 0 ? 0 : slot;
        q.answer = answer < 0 ? 0 : answer;
        q.correct = correct == 1;
        q.ticks = ticks;
        q.outcome = static_cast<Outcome>(outcome);
        if (!questions.push_back_in_last_bank(q)) return 0;
        question_ = q.question;
        return static_cast<std::size_t>(line_end + 1 - bytes.data());
    }

private:
    bool known_ = false;
    // The row's finished, program, name and grade, each with the comma after it; its bank
    // with its comma; its start time. One buffer, that grows only.
    std::vector<char> held_;
    std::size_t sizes_[3] = {};
    int question_ = 0;
};

}  // namespace

TestQuestions::TestQuestions(const std::vector<JournalQuestion>& questions) {
    for (const JournalQuestion& q : questions) push_back(q);
}

bool TestQuestions::push_back(const JournalQuestion& q) {
    if (count_ == packed_.size()) return false;
    std::size_t bank = 0;
    if (count_ == 0) {
        bank_ = q.bank;
    } else {
        std::size_t known = 1 + more_banks_.size();
        while (bank < known && bank_at(bank) != q.bank) ++bank;
        if (bank == known) more_banks_.emplace_back(q.bank);
    }
    put(q, bank);
    return true;
}


int grade_tenths_of(std::string_view text) {
    // One digit after the point; a point before it leaves no number in front.
    if (text.size() < 2 || text[text.size() - 2] != '.') return -1;
    std::size_t point = text.size() - 2;
    int whole = number_in(text.substr(0, point), 0, 10);
    int tenth = number_in(text.substr(point + 1), 0, 9);
    if (whole < 0 || tenth < 0 || whole * 10 + tenth > 100) return -1;
    return whole * 10 + tenth;
}

ByteSource text_source(std::string_view text) {
    return [text, at = std::size_t{0}](char* into, std::size_t room, std::size_t& got) mutable -> uint16_t {
        got = std::min(room, text.size() - at);
        if (got > 0) std::memcpy(into, text.data() + at, got);
        at += got;
        return 0;
    };
}

uint16_t for_each_csv_fields(const ByteSource& source, const std::function<void(const CsvFields&)>& take) {
    CsvStream stream(source);
    return stream.run(no_quick_rows, take);
}

void for_each_csv_record(std::string_view text, const std::function<void(const CsvRecord&)>& take) {
    CsvRecord record{};
    for_each_csv_fields(text_source(text), [&record, &take](const CsvFields& fields) {
        record.line_no = fields.line_no;
        record.whole = fields.whole;
        record.fields.resize(fields.fields.size());
        for (std::size_t i = 0; i < fields.fields.size(); ++i) record.fields[i].assign(fields.fields[i]);
        take(record);
    });
}

namespace {

// A start row at the start of `bytes`, without quotes, taken into `starts` as the general
// way would: the bytes it took with its line end, or 0 when it is not one.
std::size_t take_start_row(std::string_view bytes, int line_no, std::deque<JournalStart>& starts) {
    if (bytes.empty() || bytes[0] != ',') return 0;
    const char* const begin = bytes.data();
    const char* const line_end = static_cast<const char*>(std::memchr(begin, '\n', bytes.size()));
    if (line_end == nullptr) return 0;
    std::size_t length = static_cast<std::size_t>(line_end - begin);
    if (std::memchr(begin, '"', length) != nullptr) return 0;
    auto field_end = [line_end](const char* from) {
        return static_cast<const char*>(std::memchr(from, ',', static_cast<std::size_t>(line_end - from)));
    };
    const char* program = begin + 1;
    const char* program_end = field_end(program);
    if (program_end == nullptr || program_end == program) return 0;
    const char* name = program_end + 1;
    const char* at = field_end(name);
    if (at == nullptr) return 0;
    const char* name_end = at;
    // The name's comma, then every field from the grade to the ticks empty: only their commas.
    for (int c = JOURNAL_NAME; c < JOURNAL_OUTCOME; ++c)
        if (at == line_end || *at++ != ',') return 0;
    std::string_view word = JOURNAL_STARTED_OUTCOME;
    if (static_cast<std::size_t>(line_end - at) <= word.size() || std::memcmp(at, word.data(), word.size()) != 0 ||
        at[word.size()] != ',')
        return 0;
    at += word.size() + 1;
    std::string_view started(at, static_cast<std::size_t>(line_end - at));
    if (started.ends_with('\r')) started.remove_suffix(1);
    if (started.empty() || started.find(',') != std::string_view::npos) return 0;
    starts.emplace_back(line_no, started, std::string_view(program, static_cast<std::size_t>(program_end - program)),
                        std::string_view(name, static_cast<std::size_t>(name_end - name)));
    return length + 1;
}

// A row the general way: split into its fields, each parsed and checked.
class RowTaker {
public:
    RowTaker(JournalText& journal, LaterRows& later) : journal_(journal), later_(later) {}

    void operator()(const CsvFields& record) const {
        Fields f = record.fields;
        if (!record.whole) {
            journal_.faults.push_back({record.line_no, "rândul nu e întreg (nu are sfârșit de rând)"});
            return;
        }
        if (is_header(f)) return;
        if (!has_columns(f)) {
            journal_.faults.push_back({record.line_no, column_count_fault(f)});
            return;
        }
        if (is_start_row(f)) {
            if (is_whole_start_row(f))
                journal_.starts.push_back({record.line_no, f[JOURNAL_STARTED], f[JOURNAL_PROGRAM], f[JOURNAL_NAME]});
            else
                journal_.faults.push_back({record.line_no, FIELD_FAULT});
            return;
        }
        RowTest row{};
        JournalQuestion q{};
        if (!parse_row(f, row, q)) {
            journal_.faults.push_back({record.line_no, FIELD_FAULT});
            return;
        }
        // A test's rows stand together, questions in order; a first question, or a
        // row of another test, starts a new one.
        bool continues = !journal_.tests.empty() && same_test(journal_.tests.back(), row) &&
                         q.question == journal_.tests.back().questions.back().question + 1;
        if (!continues)
            journal_.tests.emplace_back(record.line_no, row.finished, row.started, row.program, row.name,
                                        row.grade_tenths);
        journal_.tests.back().questions.push_back(q);
        later_.remember(record, q.question);
    }

private:
    JournalText& journal_;
    LaterRows& later_;
};

uint16_t read_journal_rows(const ByteSource& source, JournalText& journal, bool quick) {
    LaterRows later;
    CsvStream stream(source);
    RowTaker take(journal, later);
    if (!quick) return stream.run(no_quick_rows, take);
    return stream.run(
        [&journal, &later](std::string_view bytes, int line_no) -> std::size_t {
            if (std::size_t took = journal.tests.empty() ? 0 : later.take(bytes, journal.tests.back().questions))
                return took;
            return take_start_row(bytes, line_no, journal.starts);
        },
        take);
}

}  // namespace

uint16_t read_journal(const ByteSource& source, JournalText& journal) {
    return read_journal_rows(source, journal, true);
}

uint16_t read_journal_field_by_field(const ByteSource& source, JournalText& journal) {
    return read_journal_rows(source, journal, false);
}

JournalText read_journal_text(std::string_view text) {
    JournalText journal;
    read_journal(text_source(text), journal);
    return journal;
}
