#include "banktext/gift_format.h"

#include <algorithm>
#include <array>

#include "banktext/bank_builder.h"
#include "console/byte_search.h"
#include "banktext/html_text.h"
#include "banktext/text_lines.h"
#include "console/amounts.h"

namespace {

constexpr std::string_view SPECIAL = "~=#{}:";
constexpr std::array ESCAPE_OR_LINE_END{'\\', '\n', '\r'};

// One question's lines, comments left out, and the line number of each.
struct Chunk {
    std::string text;
    std::vector<int> line_of;          // of each line of `text`
    std::vector<std::size_t> starts;   // where each line of `text` begins
};

int line_at(const Chunk& chunk, std::size_t offset) {
    // The lines begun after the first one at or before `offset`: the line ends before it.
    auto line = static_cast<std::size_t>(std::upper_bound(chunk.starts.begin() + 1, chunk.starts.end(), offset) -
                                         (chunk.starts.begin() + 1));
    return chunk.line_of[std::min(line, chunk.line_of.size() - 1)];
}

// Whether `c` is one of the few `characters` (a loop: find would call memchr for each byte).
bool one_of(std::string_view characters, char c) {
    for (char special : characters)
        if (special == c) return true;
    return false;
}

// Whether the byte at `at` follows an odd run of backslashes that begins at or after `from`:
// each backslash escapes the byte after it, so the run's last one escapes this byte.
bool escaped_at(std::string_view text, std::size_t from, std::size_t at) {
    std::size_t run = 0;
    while (at > from + run && text[at - run - 1] == '\\') ++run;
    return run % 2 == 1;
}

// The first of `characters` at or after `from` that no backslash escapes.
std::size_t find_unescaped(std::string_view text, std::string_view characters, std::size_t from = 0) {
    // One character is searched for as memchr does, and looked back at when found.
    if (characters.size() == 1) {
        for (std::size_t at = text.find(characters[0], from); at != std::string_view::npos;
             at = text.find(characters[0], at + 1))
            if (!escaped_at(text, from, at)) return at;
        return std::string_view::npos;
    }
    // Two: a backslash found first takes the byte after it along.
    const std::array sought{'\\', characters[0], characters[1]};
    for (std::size_t at = find_first_of_bytes(text, from, sought); at != std::string_view::npos;
         at = find_first_of_bytes(text, at + 2, sought))
        if (text[at] != '\\') return at;
    return std::string_view::npos;
}

// The text without its escapes; a line end inside becomes a blank, as a bank text is one line.
std::string unescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    std::size_t plain_from = 0;  // the bytes since the last one changed go in one append
    for (std::size_t at = find_first_of_bytes(text, 0, ESCAPE_OR_LINE_END); at != std::string_view::npos;
         at = find_first_of_bytes(text, at + 1, ESCAPE_OR_LINE_END)) {
        char c = text[at];
        plain.append(text, plain_from, at - plain_from);
        plain_from = at + 1;
        if (c == '\\' && at + 1 < text.size()) {
            char next = text[at + 1];
            if (one_of(SPECIAL, next) || next == '\\') {
                plain += next;
                plain_from = ++at + 1;
                continue;
            }
            if (next == 'n') {
                plain += ' ';
                plain_from = ++at + 1;
                continue;
            }
        }
        plain += c == '\\' ? c : ' ';
    }
    plain.append(text, plain_from);
    std::string_view kept = trim_blanks(plain);
    if (kept.size() != plain.size()) plain = std::string(kept);
    return plain;
}

enum class Markup { MOODLE, HTML, PLAIN, MARKDOWN };

// Views into the question's chunk, which outlives them.
struct Answer {
    bool right;               // "=" or a weight of 100
    std::string_view weight;  // between the % signs, empty when none
    std::string_view text;
    int line;
};

struct GiftReader {
    BankBuilder* builder;
    ImportOptions options;
    int feedback_line;  // the first line with a feedback, 0 when none yet
};

// Markup and text of a question or answer, the markup marker taken off the question.
std::string shown_text(GiftReader& reader, std::string_view raw, Markup markup, int line, FoundQuestion& found) {
    std::string text = unescaped(raw);
    if (markup != Markup::HTML) return text;
    HtmlText html = text_of_html(text);
    if (html.image) {
        if (reader.options.skip_images)
            reader.builder->notice(line, "imaginea textului a fost lăsată deoparte (--skip-images)");
        else
            found.faults.push_back({line, "textul are o imagine, pe care o bancă nu o poate ține (--skip-images o lasă deoparte)",
                                    Refusal::IMAGE});
    }
    for (const std::string& word : html.unshown)
        found.faults.push_back({line, "textul are " + word + ", care nu se poate arăta pe ecranul testului",
                                Refusal::IMAGE});
    return html.text;
}

Markup markup_of(std::string_view& text) {
    struct Marker {
        std::string_view word;
        Markup markup;
    };
    static constexpr Marker MARKERS[] = {
        {"[html]", Markup::HTML}, {"[moodle]", Markup::MOODLE}, {"[plain]", Markup::PLAIN}, {"[markdown]", Markup::MARKDOWN}};
    for (const Marker& marker : MARKERS)
        if (text.starts_with(marker.word)) {
            text.remove_prefix(marker.word.size());
            return marker.markup;
        }
    return Markup::MOODLE;
}

void note_feedback(GiftReader& reader, int line) {
    if (reader.feedback_line == 0 || line < reader.feedback_line) reader.feedback_line = line;
}

// The answers of a multiple-choice block, feedback cut off.
std::vector<Answer> answers_of(GiftReader& reader, const Chunk& chunk, std::size_t from, std::size_t to) {
    std::string_view text = chunk.text;
    if (std::size_t general = text.find("####", from); general != std::string_view::npos && general < to) {
        note_feedback(reader, line_at(chunk, general));
        to = general;
    }
    std::vector<Answer> answers;
    std::size_t at = find_unescaped(text.substr(0, to), "=~", from);
    while (at != std::string_view::npos) {
        std::size_t next = find_unescaped(text.substr(0, to), "=~", at + 1);
        std::size_t end = next == std::string_view::npos ? to : next;
        Answer answer{text[at] == '=', "", "", line_at(chunk, at)};
        std::string_view body = text.substr(at + 1, end - at - 1);
        if (body.starts_with('%')) {
            std::size_t close = body.find('%', 1);
            if (close != std::string_view::npos) {
                answer.weight = body.substr(1, close - 1);
                body.remove_prefix(close + 1);
            }
        }
        if (std::size_t feedback = find_unescaped(body, "#"); feedback != std::string_view::npos) {
            note_feedback(reader, answer.line);
            body = body.substr(0, feedback);
        }
        answer.text = body;
        answers.push_back(answer);
        at = next;
    }
    return answers;
}

// "100", "100.0", "0", "0.00": the whole weight `value`, however it is written.
bool weight_is(std::string_view weight, std::string_view value) {
    if (!weight.starts_with(value)) return false;
    std::string_view rest = weight.substr(value.size());
    return rest.empty() || (rest[0] == '.' && rest.find_first_not_of('0', 1) == std::string_view::npos);
}

// Without the blanks, tabs and line ends at both ends.
std::string_view trim_block(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n";
    std::size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

// Another kind of question than multiple choice, by its answer block; empty when it is one.
std::string other_kind(std::string_view block) {
    std::string_view trimmed = trim_block(block);
    if (trimmed.empty()) return "o întrebare cu răspuns liber (eseu)";
    if (trimmed.front() == '#') return "o întrebare cu răspuns numeric";
    // Only a word as short as "false" can be one; a longer block is not lowered for nothing.
    if (std::string_view head = trim_block(trimmed.substr(0, find_unescaped(trimmed, "#"))); head.size() <= 5) {
        std::string word(head);
        for (char& c : word) c = static_cast<char>(c | 0x20);
        if (word == "t" || word == "f" || word == "true" || word == "false") return "o întrebare adevărat/fals";
    }
    if (find_unescaped(trimmed, "~") == std::string_view::npos) {
        if (trimmed.find("->") != std::string_view::npos) return "o întrebare de potrivire (perechi „->”)";
        if (find_unescaped(trimmed, "=") != std::string_view::npos) return "o întrebare cu răspuns scurt (numai „=”)";
    }
    return {};
}

void read_question(GiftReader& reader, const Chunk& chunk) {
    std::string_view text = chunk.text;
    FoundQuestion found{};
    found.line = chunk.line_of.front();
    found.correct = -1;
    std::size_t start = 0;
    if (text.starts_with("::")) {
        std::size_t close = find_unescaped(text, ":", 2);
        while (close != std::string_view::npos && (close + 1 >= text.size() || text[close + 1] != ':'))
            close = find_unescaped(text, ":", close + 1);
        start = close == std::string_view::npos ? text.size() : close + 2;
    }
    std::size_t open = find_unescaped(text, "{", start);
    std::size_t close = open == std::string_view::npos ? open : find_unescaped(text, "}", open + 1);
    if (open == std::string_view::npos || close == std::string_view::npos) {
        found.faults.push_back({found.line,
                                open == std::string_view::npos
                                    ? "întrebarea nu are răspunsuri între „{” și „}” (o descriere, nu o întrebare)"
                                    : "lipsește „}” care încheie răspunsurile",
                                Refusal::NO_ANSWER});
        found.question = {unescaped(text.substr(start, open == std::string_view::npos ? text.npos : open - start)),
                          found.line, 0};
        return reader.builder->add(found);
    }
    std::string_view before = trim_block(text.substr(start, open - start));
    Markup markup = markup_of(before);
    found.question = {shown_text(reader, before, markup, found.line, found), found.line, 0};
    if (!trim_blanks(unescaped(text.substr(close + 1))).empty())
        found.faults.push_back({line_at(chunk, close + 1),
                                "după răspunsuri urmează text: o întrebare cu cuvânt lipsă, pe care o bancă nu o ține; "
                                "scrieți răspunsurile la sfârșitul întrebării",
                                Refusal::OTHER_KIND});
    std::string kind = other_kind(text.substr(open + 1, close - open - 1));
    if (!kind.empty()) {
        found.faults.push_back({line_at(chunk, open), "este " + kind + "; o bancă ține numai întrebări cu un răspuns corect "
                                                      "și două greșite", Refusal::OTHER_KIND});
        return reader.builder->add(found);
    }
    std::vector<Answer> answers = answers_of(reader, chunk, open + 1, close);
    int right = 0;
    bool has_equals = false;
    for (const Answer& answer : answers) {
        bool full = answer.weight.empty() ? answer.right : weight_is(answer.weight, "100");
        bool none = answer.weight.empty() ? !answer.right : weight_is(answer.weight, "0");
        has_equals = has_equals || answer.right;
        std::string shown = shown_text(reader, answer.text, markup, answer.line, found);
        if (!full && !none)
            found.faults.push_back({answer.line,
                                    "răspunsul „" + shown + "” valorează %" + std::string(answer.weight) +
                                        "% din punctaj; o bancă ține un răspuns corect, cu tot punctajul, și "
                                        "răspunsuri greșite, fără punctaj",
                                    Refusal::PARTIAL_WEIGHT});
        if (full && found.correct < 0) found.correct = static_cast<int>(found.options.size());
        if (full) ++right;
        found.options.push_back({std::move(shown), answer.line, 0});
    }
    if (!has_equals && right == 0)
        found.faults.push_back({found.line,
                                "niciun răspuns nu începe cu „=”: întrebarea are mai multe răspunsuri corecte sau "
                                "niciunul, iar o bancă ține exact unul",
                                Refusal::RIGHT_ANSWERS});
    else if (right > 1)
        found.faults.push_back({found.line,
                                "întrebarea are " + std::to_string(right) +
                                    " răspunsuri corecte; o bancă ține exact unul, cu „=”, și celelalte cu „~”",
                                Refusal::RIGHT_ANSWERS});
    reader.builder->add(found);
}

void read_chunk(GiftReader& reader, Chunk& chunk) {
    // A category line stands alone or before its first question; the bank has none.
    while (!chunk.line_of.empty() && chunk.text.starts_with("$CATEGORY:")) {
        std::size_t end = chunk.text.find('\n');
        std::size_t cut = end == std::string::npos ? chunk.text.size() : end + 1;
        chunk.text.erase(0, cut);
        chunk.line_of.erase(chunk.line_of.begin());
        chunk.starts.erase(chunk.starts.begin());
        for (std::size_t& start : chunk.starts) start -= cut;
    }
    if (!chunk.line_of.empty()) read_question(reader, chunk);
    // Emptied, not made anew: the next question's lines go into the same room.
    chunk.text.clear();
    chunk.line_of.clear();
    chunk.starts.clear();
}

}  // namespace

ImportedBank read_gift(TextInput& input, const BankLayout& layout, const ImportOptions& options) {
    BankBuilder builder(layout, options);
    GiftReader reader{&builder, options, 0};
    Chunk chunk;
    LineReader lines(input);
    for (TextLine line{}; lines.next(line);) {
        if (line.text.starts_with("//")) continue;
        if (line.text.empty()) {
            read_chunk(reader, chunk);
            continue;
        }
        if (!chunk.line_of.empty()) chunk.text += '\n';
        chunk.starts.push_back(chunk.text.size());
        chunk.text += line.text;
        chunk.line_of.push_back(line.number);
    }
    read_chunk(reader, chunk);
    if (reader.feedback_line > 0)
        builder.notice(reader.feedback_line,
                       "mesajele pentru elev („#” și „####”) nu intră în bancă; au fost lăsate deoparte");
    return builder.finish();
}

ImportedBank read_gift(std::string_view text, const BankLayout& layout, const ImportOptions& options) {
    TextInput input(text);
    return read_gift(input, layout, options);
}

namespace {

// The characters of SPECIAL and the backslash, in one test of each byte.
bool escaped_in_gift(char c) {
    switch (c) {
        case '~': case '=': case '#': case '{': case '}': case ':': case '\\':
            return true;
        default:
            return false;
    }
}

void append_gift_escaped(std::string& escaped, std::string_view text) {
    std::size_t plain_from = 0;  // the bytes since the last escape go in one append
    for (std::size_t at = 0; at < text.size(); ++at)
        if (escaped_in_gift(text[at])) {
            escaped.append(text.substr(plain_from, at - plain_from)).append(1, '\\');
            plain_from = at;
        }
    escaped.append(text.substr(plain_from));
}

std::string gift_escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    append_gift_escaped(escaped, text);
    return escaped;
}

// The platform shows a GIFT text as HTML unless it is marked plain.
bool needs_plain(const RecordTexts& texts) {
    for (const std::string& text : texts)
        for (char c : text)
            if (c == '<' || c == '>' || c == '&') return true;
    return false;
}

std::string gift_head(const ExportStyle& style) {
    return style.category.empty() ? std::string() : "$CATEGORY: " + gift_escaped(style.category) + "\n\n";
}

std::string gift_block(const RecordTexts& texts, const ExportStyle&) {
    std::string block;
    block.reserve(32 + 2 * (texts[0].size() + texts[1].size() + texts[2].size() + texts[3].size()));
    if (needs_plain(texts)) block += "[plain]";
    append_gift_escaped(block, texts[0]);
    block += " {\n\t=";
    append_gift_escaped(block, texts[1]);
    block += "\n\t~";
    append_gift_escaped(block, texts[2]);
    block += "\n\t~";
    append_gift_escaped(block, texts[3]);
    return block += "\n}\n";
}

std::string nothing(const ExportStyle&) { return {}; }

// An escape comes back as the character it stands for, and a text marked plain as it is:
// what else the reader makes of a block is a comment or a markup word at the question's
// start and a weight at an answer's.
bool gift_passes_through(const RecordTexts& texts, const ExportStyle&) {
    std::string_view question = texts[0];
    if (question.starts_with("//") || markup_of(question) != Markup::MOODLE || question.size() != texts[0].size())
        return false;
    for (std::size_t answer = 1; answer < texts.size(); ++answer)
        if (texts[answer].starts_with('%')) return false;
    return true;
}

}  // namespace

const FormatWriter GIFT_WRITER = {gift_head, gift_block, "\n", nothing, read_gift, gift_passes_through};
