#include "banktext/csv_format.h"

#include <array>

#include "banktext/bank_builder.h"
#include "console/byte_search.h"
#include "banktext/text_encoding.h"
#include "banktext/text_lines.h"
#include "console/code_page.h"

namespace {

struct Field {
    std::string text;
    int line;
};
using Row = std::vector<Field>;

// The rows of a text one at a time, each field with the line it begins on; the text is
// read as it goes, so that only the row being read is held.
class RowReader {
public:
    // `skip`: bytes at the start that are no part of the rows (a byte order mark).
    RowReader(TextInput& input, char separator, std::size_t skip)
        : input_(&input), separator_(separator), skip_(skip) {}
    // The next row with a field; false after the last.
    bool next(Row& row);

private:
    // Whether the byte `ahead` bytes after the current one is there, reading on for it.
    bool has(std::size_t ahead);
    bool next_is(char c) { return has(1) && buffer_[at_ + 1] == c; }

    TextInput* input_;
    char separator_;
    std::size_t skip_;
    std::string buffer_;  // the text read and not yet passed, from at_ on
    std::size_t at_ = 0;
    bool ended_ = false;
    int line_ = 1;
};

bool RowReader::has(std::size_t ahead) {
    while (at_ + ahead >= buffer_.size()) {
        if (ended_) return false;
        std::string_view piece = input_->next_piece();
        if (piece.empty()) {
            ended_ = true;
            return false;
        }
        buffer_.erase(0, at_);
        at_ = 0;
        buffer_ += piece;
    }
    return true;
}

bool RowReader::next(Row& row) {
    for (; skip_ > 0 && has(0); --skip_) ++at_;
    char separator = separator_;
    int& line = line_;
    row.clear();
    Field field{"", line};
    bool quoted = false;
    bool any = false;  // the row has a byte
    auto end_field = [&]() {
        row.push_back(std::move(field));
        field = Field{"", line};
    };
    // A byte that is only part of its field's text, in the quotes or out of them.
    auto plain = [&](char c) { return c != '"' && c != '\r' && c != '\n' && (quoted || c != separator); };
    for (; has(0); ++at_) {
        char c = buffer_[at_];
        if (plain(c)) {
            // A run of them goes at once.
            std::size_t end = find_first_of_bytes(buffer_, at_ + 1, std::array{'"', '\r', '\n', quoted ? '"' : separator});
            if (end == std::string_view::npos) end = buffer_.size();
            field.text.append(buffer_, at_, end - at_);
            any = any || !quoted;
            at_ = end - 1;
            continue;
        }
        if (quoted) {
            if (c == '"' && next_is('"')) {
                field.text += '"';
                ++at_;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n' || (c == '\r' && !next_is('\n'))) ++line;
                field.text += c;
            }
            continue;
        }
        if (c == '"' && trim_blanks(field.text).empty()) {
            field.text.clear();
            quoted = any = true;
        } else if (c == separator) {
            end_field();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && next_is('\n')) ++at_;
            ++line;
            if (any || !field.text.empty()) end_field();
            if (!row.empty()) {
                ++at_;
                return true;
            }
            field = Field{"", line};
            any = false;
        } else {
            field.text += c;
            any = true;
        }
    }
    if (any || !field.text.empty()) end_field();
    return !row.empty();
}

// A header's name in small ASCII letters, without diacritics, blanks, "_" and "-".
std::string plain_name(std::string_view name) {
    std::string plain;
    while (!name.empty()) {
        auto first = static_cast<unsigned char>(name.front());
        char32_t c = first < 0x80 ? first : 0;  // 0 stays for a byte that is no character
        int used = first < 0x80 ? 1 : decode_utf8(name, c);
        if (used <= 0) used = 1;
        name.remove_prefix(static_cast<std::size_t>(used));
        switch (c) {
            case U'ă': case U'â': case U'Ă': case U'Â': c = 'a'; break;
            case U'î': case U'Î': c = 'i'; break;
            case U'ș': case U'ş': case U'Ș': case U'Ş': c = 's'; break;
            case U'ț': case U'ţ': case U'Ț': case U'Ţ': c = 't'; break;
            default: break;
        }
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) plain += static_cast<char>(c);
    }
    return plain;
}

constexpr int QUESTION_COLUMN = 0;
constexpr int CORRECT_COLUMN = 1;
constexpr int FIRST_WRONG_COLUMN = 2;

// The role of a header name: 0 question, 1 correct, 2 and on the wrong answers; -1 none.
int role_of(std::string_view name) {
    std::string plain = plain_name(name);
    for (std::string_view word : {"intrebare", "intrebarea", "question"})
        if (plain == word) return QUESTION_COLUMN;
    for (std::string_view word : {"corect", "corecta", "correct", "raspunscorect", "correctanswer"})
        if (plain == word) return CORRECT_COLUMN;
    for (std::string_view word : {"gresit", "wrong", "incorrect", "gresita"})
        if (plain.size() > word.size() && plain.starts_with(word)) {
            std::string_view number = std::string_view(plain).substr(word.size());
            if (number.size() <= 2 && number.find_first_not_of("0123456789") == std::string_view::npos && number[0] != '0')
                return FIRST_WRONG_COLUMN - 1 + std::stoi(std::string(number));
        }
    return -1;
}

int recognised(const Row& header) {
    int count = 0;
    for (const Field& field : header) count += role_of(trim_blanks(field.text)) >= 0 ? 1 : 0;
    return count;
}

// The separator that splits the header into the more names it knows.
char separator_of(std::string_view first_line) {
    Row semicolon, comma;
    TextInput by_semicolon_input(first_line), by_comma_input(first_line);
    int by_semicolon = RowReader(by_semicolon_input, ';', 0).next(semicolon) ? recognised(semicolon) : 0;
    int by_comma = RowReader(by_comma_input, ',', 0).next(comma) ? recognised(comma) : 0;
    return by_comma > by_semicolon ? ',' : ';';
}

std::string quoted(std::string_view text) { return "„" + std::string(text) + "”"; }

struct Columns {
    std::vector<int> role_of_column;  // by field index
    int wrong_columns;                // the highest wrong answer's number
};

bool read_header(BankBuilder& builder, const Row& header, Columns& columns) {
    bool seen[FIRST_WRONG_COLUMN + 2] = {};
    std::string passed_over;
    for (const Field& field : header) {
        std::string_view name = trim_blanks(field.text);
        int role = role_of(name);
        columns.role_of_column.push_back(role);
        if (role < 0) passed_over += (passed_over.empty() ? "" : ", ") + quoted(name);
        if (role >= 0 && role < FIRST_WRONG_COLUMN + 2) seen[role] = true;
        if (role >= FIRST_WRONG_COLUMN) columns.wrong_columns = std::max(columns.wrong_columns, role - 1);
    }
    const char* missing = !seen[QUESTION_COLUMN]           ? "„intrebare” (sau „question”)"
                          : !seen[CORRECT_COLUMN]          ? "„corect” (sau „correct”)"
                          : !seen[FIRST_WRONG_COLUMN]      ? "„gresit1” (sau „wrong1”)"
                          : !seen[FIRST_WRONG_COLUMN + 1]  ? "„gresit2” (sau „wrong2”)"
                                                           : nullptr;
    if (missing != nullptr) {
        builder.line_fault(header.front().line,
                           "primul rând trebuie să numească coloanele; lipsește coloana " + std::string(missing));
        return false;
    }
    if (!passed_over.empty())
        builder.notice(header.front().line, "coloanele pe care banca nu le folosește nu sunt citite: " + passed_over);
    return true;
}

void read_row(BankBuilder& builder, const Row& row, const Columns& columns) {
    FoundQuestion found{};
    found.line = row.front().line;
    std::vector<const Field*> by_role(static_cast<std::size_t>(FIRST_WRONG_COLUMN + columns.wrong_columns), nullptr);
    for (std::size_t index = 0; index < row.size() && index < columns.role_of_column.size(); ++index)
        if (int role = columns.role_of_column[index]; role >= 0) by_role[static_cast<std::size_t>(role)] = &row[index];
    auto text_of = [&](int role) {
        const Field* field = by_role[static_cast<std::size_t>(role)];
        if (field == nullptr) return FoundText{"", found.line, 0};
        // A cell typed on several lines is one line of a bank.
        if (find_first_of_bytes(field->text, 0, std::array{'\r', '\n'}) == std::string_view::npos)
            return FoundText{std::string(trim_blanks(field->text)), field->line, 0};
        std::string text = field->text;
        for (char& c : text)
            if (c == '\r' || c == '\n') c = ' ';
        return FoundText{std::string(trim_blanks(text)), field->line, 0};
    };
    found.question = text_of(QUESTION_COLUMN);
    if (found.question.utf8.empty())
        found.faults.push_back({found.line, "celula întrebării e goală", Refusal::NO_QUESTION});
    FoundText correct = text_of(CORRECT_COLUMN);
    found.correct = correct.utf8.empty() ? -1 : 0;
    if (correct.utf8.empty())
        found.faults.push_back({found.line, "celula răspunsului corect e goală", Refusal::RIGHT_ANSWERS});
    else
        found.options.push_back(std::move(correct));
    // The two wrong answers that a bank holds may be empty; further ones count when typed.
    for (int role = FIRST_WRONG_COLUMN; role < static_cast<int>(by_role.size()); ++role)
        if (FoundText wrong = text_of(role); role < FIRST_WRONG_COLUMN + 2 || !wrong.utf8.empty())
            found.options.push_back(std::move(wrong));
    builder.add(found);
}

bool blank_row(const Row& row) {
    for (const Field& field : row)
        if (!trim_blanks(field.text).empty()) return false;
    return true;
}

}  // namespace

namespace {

// The questions of the rows, the header first.
ImportedBank read_rows(TextInput& text, char separator, std::size_t skip, FoundEncoding encoding,
                       const BankLayout& layout, const ImportOptions& options) {
    BankBuilder builder(layout, options);
    if (encoding == FoundEncoding::CODE_PAGE_1250)
        builder.notice(1, "textul nu este UTF-8: l-am citit în pagina de cod 1250 (Windows, Europa Centrală)");
    RowReader rows(text, separator, skip);
    Row row;
    Columns columns{};
    if (rows.next(row) && read_header(builder, row, columns))
        while (rows.next(row))
            if (!blank_row(row)) read_row(builder, row, columns);
    return builder.finish();
}

// The text's first line, after `skip` bytes; the input is left part read.
std::string first_line_of(TextInput& input, std::size_t skip) {
    std::string line;
    for (std::string_view piece = input.next_piece(); !piece.empty(); piece = input.next_piece()) {
        line += piece;
        if (line.find_first_of("\r\n", skip) != std::string::npos) break;
    }
    line.erase(0, std::min(skip, line.size()));
    return line.substr(0, line.find_first_of("\r\n"));
}

}  // namespace

ImportedBank read_csv(std::string_view bytes, const BankLayout& layout, const ImportOptions& options) {
    FoundEncoding encoding = FoundEncoding::UTF8;
    std::string converted;
    std::string_view text = utf8_text(bytes, encoding, converted);
    // In pieces, so that the reader of the rows holds no copy of the whole text.
    TextInput input(text, 65536);
    return read_rows(input, separator_of(text.substr(0, text.find_first_of("\r\n"))), 0, encoding, layout, options);
}

// Whether a text is UTF-8 takes every byte of it: a file is read once for that and again
// for the rows. Standard input, which cannot be read twice, and a text of another
// encoding, which is converted, are held whole.
ImportedBank read_csv(TextInput& input, const BankLayout& layout, const ImportOptions& options) {
    if (!input.rewind()) return read_csv(whole_text(input), layout, options);
    FoundEncoding encoding = encoding_of(input);
    if (!input.rewind()) return BankBuilder(layout, options).finish();  // the failed read is reported
    if (encoding != FoundEncoding::UTF8 && encoding != FoundEncoding::UTF8_MARKED)
        return read_csv(whole_text(input), layout, options);
    std::size_t skip = encoding == FoundEncoding::UTF8_MARKED ? 3 : 0;
    char separator = separator_of(first_line_of(input, skip));
    if (!input.rewind()) return BankBuilder(layout, options).finish();
    return read_rows(input, separator, skip, encoding, layout, options);
}

namespace {

// A field onto `row`, in quotes when a reader would otherwise split it or trim it.
void append_csv_field(std::string& row, std::string_view text, char separator) {
    bool quote = trim_blanks(text).size() != text.size();
    for (std::size_t at = 0; !quote && at < text.size(); ++at)
        quote = text[at] == '"' || text[at] == '\r' || text[at] == '\n' || text[at] == separator;
    if (!quote) {
        row += text;
        return;
    }
    row += '"';
    std::size_t plain_from = 0;  // each quote doubled, the bytes between in one append
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '"') {
            row.append(text, plain_from, at + 1 - plain_from);
            plain_from = at;
        }
    row.append(text, plain_from);
    row += '"';
}

// One row of fields, by appends (g++ at -O3 sees overlaps in joined strings that are not there).
std::string csv_row(const std::string_view (&fields)[TEXTS_PER_RECORD], char separator) {
    std::string row;
    std::size_t bytes = 2;
    for (std::string_view field : fields) bytes += field.size() + 3;
    row.reserve(bytes);
    for (int field = 0; field < TEXTS_PER_RECORD; ++field) {
        if (field > 0) row += separator;
        append_csv_field(row, fields[field], separator);
    }
    row += "\r\n";
    return row;
}

std::string csv_head(const ExportStyle& style) {
    const std::string_view names[TEXTS_PER_RECORD] = {"intrebare", "corect", "gresit1", "gresit2"};
    std::string head = "\xEF\xBB\xBF";
    head += csv_row(names, style.csv_separator);
    return head;
}

std::string csv_block(const RecordTexts& texts, const ExportStyle& style) {
    const std::string_view fields[TEXTS_PER_RECORD] = {texts[0], texts[1], texts[2], texts[3]};
    return csv_row(fields, style.csv_separator);
}

std::string nothing(const ExportStyle&) { return {}; }

// Quotes keep a field as it is: the reader changes a text only at its ends.
bool csv_passes_through(const RecordTexts&, const ExportStyle&) { return true; }

}  // namespace

const FormatWriter CSV_WRITER = {csv_head, csv_block, "", nothing, read_csv, csv_passes_through};
