#include "banktext/aiken_read.h"

#include "banktext/bank_builder.h"
#include "banktext/text_lines.h"
#include "console/amounts.h"

namespace {

constexpr std::string_view ANSWER_TAG = "ANSWER:";

enum class LineKind {
    BLANK,
    TEXT,
    OPTION,
    ANSWER,
    LOWER_CASE_MARK,
    MISCASED_ANSWER,
    COMMENT,    // "#" or "//": other programs' comments
    FEEDBACK,   // "FEEDBACK:": a word for the student after the answer
    NUMBERING,  // "NUMBERING:": how a platform letters the options
    NIL,        // "nil": an empty text as another program wrote it
};

bool capital(char c) { return c >= 'A' && c <= 'Z'; }
bool small_letter(char c) { return c >= 'a' && c <= 'z'; }
bool mark_sign(char c) { return c == '.' || c == ')'; }

// `word` (small letters) in any case, then blanks and a colon.
bool tag_in_any_case(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[i] | 0x20) != word[i]) return false;
    int column = 0;
    return skip_blanks(text.substr(word.size()), column).starts_with(':');
}

LineKind kind_of(std::string_view text) {
    if (text.empty()) return LineKind::BLANK;
    if (text.starts_with(ANSWER_TAG)) return LineKind::ANSWER;
    if (tag_in_any_case(text, "answer")) return LineKind::MISCASED_ANSWER;
    if (text[0] == '#' || text.starts_with("//")) return LineKind::COMMENT;
    if (tag_in_any_case(text, "feedback")) return LineKind::FEEDBACK;
    if (tag_in_any_case(text, "numbering")) return LineKind::NUMBERING;
    if (text.size() == 3 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'i' && (text[2] | 0x20) == 'l')
        return LineKind::NIL;
    if (text.size() >= 2 && mark_sign(text[1])) {
        if (capital(text[0])) return LineKind::OPTION;
        int column = 0;
        if (small_letter(text[0]) && (text.size() == 2 || skip_blanks(text.substr(2), column).size() < text.size() - 2))
            return LineKind::LOWER_CASE_MARK;
    }
    return LineKind::TEXT;
}

bool dialect_line(LineKind kind) {
    return kind == LineKind::COMMENT || kind == LineKind::FEEDBACK || kind == LineKind::NUMBERING ||
           kind == LineKind::NIL;
}

std::string dialect_message(LineKind kind) {
    switch (kind) {
        case LineKind::COMMENT:
            return "linia e un comentariu („#” sau „//”), pe care textul Aiken nu îl are; ștergeți-o";
        case LineKind::FEEDBACK:
            return "linia FEEDBACK ține un mesaj pentru elev după răspuns; banca nu păstrează mesaje, deci ștergeți "
                   "linia";
        case LineKind::NUMBERING:
            return "linia NUMBERING spune cum numerotează platforma variantele; banca nu o folosește, deci ștergeți "
                   "linia";
        default:
            break;
    }
    return "linia „nil” ține locul unui text gol, cum îl scriu alte programe; ștergeți-o";
}

// One question on its way to the builder.
struct Question {
    FoundQuestion found;
    bool answer_seen;
    bool order_fault;  // said once: the letters after it follow from it
    bool lower_case_fault;
    int answer_line;
    int answer;  // the option index the ANSWER line names, -1 when it names no letter
    std::string answer_word;  // what stands after "ANSWER:"
};

struct Reader {
    BankBuilder* builder;
    bool open;  // a question has begun and is not yet handed on
    Question question;
};

void fault(Reader& reader, int line, std::string message, Refusal cause) {
    reader.question.found.faults.push_back({line, std::move(message), cause});
}

// The faults that only its end shows, then the question to the builder.
void finish_question(Reader& reader) {
    reader.open = false;
    Question& question = reader.question;
    FoundQuestion& found = question.found;
    auto count = static_cast<int>(found.options.size());
    if (!question.answer_seen) {
        if (count > 0 && count < 3)
            fault(reader, found.line, "întrebarea are " + amount(count, "variantă", "variante") + "; trebuie exact trei",
                  Refusal::TOO_FEW_OPTIONS);
        if (count == 0)
            fault(reader, found.line, "după întrebare lipsesc variantele și linia „ANSWER: ”", Refusal::TOO_FEW_OPTIONS);
        else
            fault(reader, found.line, "lipsește linia „ANSWER: ” a întrebării", Refusal::NO_ANSWER);
    } else if (question.answer < 0 && !question.answer_word.empty() && question.answer_word[0] >= '0' &&
               question.answer_word[0] <= '9') {
        int number = question.answer_word[0] - '0';
        std::string advice = number >= 1 ? "scrieți litera ei: „ANSWER: " + option_letter(number - 1) + "”"
                                         : std::string("scrieți litera variantei corecte, ca în „ANSWER: A”");
        fault(reader, question.answer_line,
              "linia ANSWER numește varianta prin număr („" + question.answer_word.substr(0, 1) + "”); " + advice,
              Refusal::BAD_ANSWER);
    } else if (question.answer < 0) {
        fault(reader, question.answer_line,
              "linia ANSWER trebuie să numească o variantă: „ANSWER: ” urmat de litera variantei corecte",
              Refusal::BAD_ANSWER);
    } else if (question.answer >= count && count > 0) {
        fault(reader, question.answer_line,
              "linia ANSWER numește " + option_letter(question.answer) + ", dar întrebarea are variantele A până la " +
                  option_letter(count - 1),
              Refusal::BAD_ANSWER);
    }
    found.correct = question.answer >= 0 && question.answer < count ? question.answer : -1;
    reader.builder->add(found);
}

void start_question(Reader& reader, const TextLine& line) {
    reader.question = Question{};
    reader.question.found.line = line.number;
    reader.question.answer = -1;
    reader.open = true;
}

void take_option(Reader& reader, const TextLine& line) {
    Question& question = reader.question;
    int index = line.text[0] - 'A';
    auto count = static_cast<int>(question.found.options.size());
    if (index != count && !question.order_fault) {
        question.order_fault = true;
        fault(reader, line.number, "varianta " + option_letter(index) + " stă în locul variantei " + option_letter(count),
              Refusal::OPTION_ORDER);
    }
    int column = line.column + 2;
    std::string_view text = skip_blanks(line.text.substr(2), column);
    question.found.options.push_back({std::string(text), line.number, column});
}

void take_answer(Reader& reader, const TextLine& line) {
    Question& question = reader.question;
    question.answer_seen = true;
    question.answer_line = line.number;
    int column = 0;
    std::string_view rest = skip_blanks(line.text.substr(line.text.find(':') + 1), column);
    question.answer_word = std::string(rest);
    if (!rest.empty() && capital(rest[0])) question.answer = rest[0] - 'A';
    if (!rest.empty() && small_letter(rest[0])) question.answer = rest[0] - 'a';
}

// A line that stands where an option or the ANSWER line should.
void take_stray_line(Reader& reader, const TextLine& line, LineKind kind) {
    std::string_view text = line.text;
    if (kind == LineKind::LOWER_CASE_MARK) {
        // Taken as the option it means, so that its letters are named once and nothing else.
        if (!reader.question.lower_case_fault)
            fault(reader, line.number,
                  "variantele se notează cu litere mari: „" + option_letter(text[0] - 'a') + std::string(1, text[1]) +
                      "”, nu „" + std::string(text.substr(0, 2)) + "”",
                  Refusal::LOWER_CASE_MARK);
        reader.question.lower_case_fault = true;
        int column = line.column + 2;
        std::string_view option = skip_blanks(text.substr(2), column);
        reader.question.found.options.push_back({std::string(option), line.number, column});
        return;
    }
    if (text.size() >= 2 && capital(text[0]) && (text[1] == ' ' || text[1] == '\t'))
        return fault(reader, line.number,
                     "variantele se scriu „" + std::string(1, text[0]) + ". text” sau „" + std::string(1, text[0]) +
                         ") text”: după „" + std::string(1, text[0]) + "” lipsește „.” sau „)”",
                     Refusal::STRAY_LINE);
    fault(reader, line.number,
          "linia nu este o variantă („A. ”, „B. ”, „C. ”) și nici linia „ANSWER: ”; întrebarea stă pe un singur rând",
          Refusal::STRAY_LINE);
}

// A text line inside a question begins the next one when option A (or its small-letter
// slip) follows it and it stands where a new question may: after options, or after a
// blank line.
bool begins_next_question(const Reader& reader, LineWindow& lines, bool after_blank) {
    if (reader.question.found.options.empty() && !after_blank) return false;
    TextLine next{};
    for (std::size_t count = 1; lines.ahead(count, next); ++count) {
        LineKind kind = kind_of(next.text);
        if (kind != LineKind::BLANK)
            return (kind == LineKind::OPTION && next.text[0] == 'A') ||
                   (kind == LineKind::LOWER_CASE_MARK && next.text[0] == 'a');
    }
    return false;
}

// A line where no question is open, or after the ANSWER line of the open one.
void take_line_between(Reader& reader, const TextLine& line, LineKind kind) {
    if (reader.open) finish_question(reader);
    start_question(reader, line);
    switch (kind) {
        case LineKind::OPTION:
            fault(reader, line.number, "lipsește întrebarea: înaintea variantei nu stă textul întrebării",
                  Refusal::NO_QUESTION);
            return take_option(reader, line);
        case LineKind::ANSWER:
        case LineKind::MISCASED_ANSWER:
            fault(reader, line.number, "lipsește întrebarea: linia ANSWER nu încheie nicio întrebare",
                  Refusal::NO_QUESTION);
            return take_answer(reader, line);
        default:
            reader.question.found.question = {std::string(line.text), line.number, line.column};
    }
}

void take_line(Reader& reader, LineWindow& lines, LineKind kind, bool after_blank) {
    const TextLine& line = lines.current();
    if (dialect_line(kind)) {
        if (reader.open) return fault(reader, line.number, dialect_message(kind), Refusal::STRAY_LINE);
        return reader.builder->line_fault(line.number, dialect_message(kind));
    }
    if (!reader.open || reader.question.answer_seen) return take_line_between(reader, line, kind);
    switch (kind) {
        case LineKind::ANSWER:
            return take_answer(reader, line);
        case LineKind::MISCASED_ANSWER:
            fault(reader, line.number, "ANSWER se scrie cu litere mari, lipit de două puncte, ca în „ANSWER: B”",
                  Refusal::ANSWER_CASE);
            return take_answer(reader, line);
        case LineKind::OPTION:
            return take_option(reader, line);
        default:
            if (!begins_next_question(reader, lines, after_blank)) return take_stray_line(reader, line, kind);
            return take_line_between(reader, line, kind);
    }
}

}  // namespace

ImportedBank read_aiken(TextInput& input, const BankLayout& layout, const ImportOptions& options) {
    BankBuilder builder(layout, options);
    LineWindow lines(input);
    Reader reader{&builder, false, {}};
    bool after_blank = false;
    while (lines.advance()) {
        LineKind kind = kind_of(lines.current().text);
        if (kind != LineKind::BLANK) take_line(reader, lines, kind, after_blank);
        after_blank = kind == LineKind::BLANK;
    }
    if (reader.open) finish_question(reader);
    return builder.finish();
}

bool reads_as_question_text(std::string_view line) { return kind_of(line) == LineKind::TEXT; }

ImportedBank read_aiken(std::string_view text, const BankLayout& layout, const ImportOptions& options) {
    TextInput input(text);
    return read_aiken(input, layout, options);
}
