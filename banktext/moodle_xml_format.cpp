#include "banktext/moodle_xml_format.h"

#include <algorithm>
#include <span>
#include <utility>

#include "banktext/bank_builder.h"
#include "banktext/html_text.h"
#include "banktext/text_lines.h"
#include "banktext/xml_reader.h"

namespace {

// Where a platform's text refers to a file embedded in the question.
constexpr std::string_view EMBEDDED_FILE = "@@PLUGINFILE@@";

// `text` without its blanks at both ends is `word` (in small letters) in any case of A-Z.
bool is_word(std::string_view text, std::string_view word) {
    std::string_view trimmed = trim_blanks(text);
    return std::equal(trimmed.begin(), trimmed.end(), word.begin(), word.end(), [](char c, char small) {
        return (c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c) == small;
    });
}

std::string_view attribute(std::span<const XmlAttribute> attributes, std::string_view name) {
    for (const XmlAttribute& attribute : attributes)
        if (attribute.name == name) return attribute.value;
    return {};
}

// 100, 0 or a part ("33.333333333333336", "-50"): the answer's worth in percent.
enum class Worth { FULL, NONE, PART };

Worth worth_of(std::string_view fraction) {
    std::string_view digits = trim_blanks(fraction);
    std::size_t point = digits.find('.');
    std::string_view whole = digits.substr(0, point);
    std::string_view rest = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    if (rest.find_first_not_of('0') != std::string_view::npos) return Worth::PART;
    if (whole == "100") return Worth::FULL;
    if (whole == "0" || whole.empty()) return Worth::NONE;
    return Worth::PART;
}

struct XmlText {
    std::string raw;
    bool plain;  // not HTML, by its format
    int line;
    bool has_file;         // an embedded <file>
    Worth worth;           // of an answer
    std::string fraction;  // of an answer worth a part, as written
};

// The attributes are taken as the element starts, while the parser holds them.
void begin_text(XmlText& text, std::span<const XmlAttribute> attributes, int line) {
    text.raw.clear();
    std::string_view format = attribute(attributes, "format");
    text.plain = is_word(format, "plain_text") || is_word(format, "markdown");
    text.line = line;
    text.has_file = false;
    std::string_view fraction = attribute(attributes, "fraction");
    text.worth = worth_of(fraction);
    if (text.worth == Worth::PART) text.fraction.assign(fraction);
}

struct XmlQuestion {
    int line;
    std::string type;
    XmlText text;
    std::string single;
    // The first answer_count are this question's; those after keep their room for the next.
    std::vector<XmlText> answers;
    std::size_t answer_count;
    bool old_image;  // <image> or <image_base64>
};

struct XmlReader {
    BankBuilder* builder;
    ImportOptions options;
    FoundQuestion found;  // kept from question to question, so that its strings keep their room
};

std::string kind_name(std::string_view type) {
    if (type == "truefalse") return "o întrebare adevărat/fals";
    if (type == "shortanswer") return "o întrebare cu răspuns scurt";
    if (type == "numerical") return "o întrebare cu răspuns numeric";
    if (type == "matching") return "o întrebare de potrivire";
    if (type == "essay") return "o întrebare cu răspuns liber (eseu)";
    if (type == "description") return "o descriere, nu o întrebare";
    if (type == "multianswer") return "o întrebare cu cuvinte lipsă (cloze)";
    return "o întrebare de tipul „" + std::string(type) + "”";
}

// The text as a bank line into `shown`, with its pictures refused or left out.
void show_text(const XmlText& text, FoundQuestion& found, bool& image, FoundText& shown) {
    if (text.has_file || text.raw.find(EMBEDDED_FILE) != std::string::npos) image = true;
    shown.line = text.line;
    shown.column = 0;
    if (text.plain) return static_cast<void>(shown.utf8.assign(trim_blanks(text.raw)));
    HtmlText html = text_of_html(text.raw);
    if (html.image) image = true;
    for (const std::string& word : html.unshown)
        found.faults.push_back({text.line, "textul are " + word + ", care nu se poate arăta pe ecranul testului",
                                Refusal::IMAGE});
    shown.utf8 = std::move(html.text);
}

void hand_on(XmlReader& reader, const XmlQuestion& question) {
    FoundQuestion& found = reader.found;
    found.line = question.line;
    found.question.utf8.clear();
    found.question.line = 0;
    found.question.column = 0;
    found.correct = -1;
    found.faults.clear();
    if (question.type != "multichoice") {
        found.options.clear();
        found.faults.push_back({question.line,
                                "este " + kind_name(question.type) +
                                    "; o bancă ține numai întrebări cu un răspuns corect și două greșite",
                                Refusal::OTHER_KIND});
        return reader.builder->add(found);
    }
    bool image = question.old_image;
    show_text(question.text, found, image, found.question);
    if (!is_word(question.single, "true") && !is_word(question.single, "1"))
        found.faults.push_back({question.line,
                                "întrebarea primește mai multe răspunsuri (<single> nu e true); o bancă ține un singur "
                                "răspuns corect",
                                Refusal::RIGHT_ANSWERS});
    int right = 0;
    found.options.resize(question.answer_count);
    for (std::size_t index = 0; index < question.answer_count; ++index) {
        const XmlText& answer = question.answers[index];
        show_text(answer, found, image, found.options[index]);
        if (answer.worth == Worth::PART)
            found.faults.push_back({answer.line,
                                    "răspunsul „" + found.options[index].utf8 + "” valorează " + answer.fraction +
                                        "% din punctaj; o bancă ține un răspuns corect, cu tot punctajul, și "
                                        "răspunsuri greșite, fără punctaj",
                                    Refusal::PARTIAL_WEIGHT});
        if (answer.worth == Worth::FULL && ++right == 1) found.correct = static_cast<int>(index);
    }
    if (right != 1 && question.answer_count > 0)
        found.faults.push_back({question.line,
                                right == 0 ? std::string("niciun răspuns nu valorează 100%; o bancă ține exact unul corect")
                                           : "întrebarea are " + std::to_string(right) +
                                                 " răspunsuri de 100%; o bancă ține exact unul corect",
                                Refusal::RIGHT_ANSWERS});
    if (image && reader.options.skip_images)
        reader.builder->notice(question.line, "imaginea întrebării a fost lăsată deoparte (--skip-images)");
    else if (image)
        found.faults.push_back({question.line,
                                "întrebarea are o imagine, pe care o bancă nu o poate ține (--skip-images o lasă deoparte)",
                                Refusal::IMAGE});
    reader.builder->add(found);
}

// The elements a question's parts stand in; the walk tells no others apart.
enum class Part : uint8_t { OTHER, QUESTIONTEXT, ANSWER, FEEDBACK, TEXT, SINGLE, IMAGE, IMAGE_BASE64, FILE };

// By the name's length first: every element of a question is looked up.
Part part_named(std::string_view name) {
    switch (name.size()) {
        case 4:
            return name == "text" ? Part::TEXT : name == "file" ? Part::FILE : Part::OTHER;
        case 5:
            return name == "image" ? Part::IMAGE : Part::OTHER;
        case 6:
            return name == "answer" ? Part::ANSWER : name == "single" ? Part::SINGLE : Part::OTHER;
        case 8:
            return name == "feedback" ? Part::FEEDBACK : Part::OTHER;
        case 12:
            return name == "questiontext" ? Part::QUESTIONTEXT : name == "image_base64" ? Part::IMAGE_BASE64 : Part::OTHER;
        default:
            return Part::OTHER;
    }
}

// The question's parts by the path of elements they stand in.
struct Walk {
    std::vector<Part> path;  // inside the <question>
    XmlQuestion question;
    bool in_question;
};

XmlText* text_owner(Walk& walk) {
    if (walk.path.empty()) return nullptr;
    if (walk.path[0] == Part::QUESTIONTEXT) return &walk.question.text;
    if (walk.path[0] == Part::ANSWER && walk.question.answer_count > 0 &&
        (walk.path.size() == 1 || walk.path[1] != Part::FEEDBACK))
        return &walk.question.answers[walk.question.answer_count - 1];
    return nullptr;
}

// The storage of the question before is kept for the next one.
void begin_question(Walk& walk, int line, std::string_view type) {
    walk.path.clear();
    XmlQuestion& question = walk.question;
    question.line = line;
    question.type.assign(type);
    begin_text(question.text, {}, 0);
    question.single.clear();
    question.answer_count = 0;
    question.old_image = false;
    walk.in_question = true;
}

void take_start(Walk& walk, std::string_view name, std::span<const XmlAttribute> attributes, int line) {
    if (!walk.in_question) {
        if (name == "question") begin_question(walk, line, attribute(attributes, "type"));
        return;
    }
    Part part = part_named(name);
    XmlQuestion& question = walk.question;
    if (walk.path.empty() && part == Part::QUESTIONTEXT) begin_text(question.text, attributes, line);
    if (walk.path.empty() && part == Part::ANSWER) {
        if (question.answer_count == question.answers.size()) question.answers.emplace_back();
        begin_text(question.answers[question.answer_count++], attributes, line);
    }
    if (walk.path.empty() && (part == Part::IMAGE || part == Part::IMAGE_BASE64)) question.old_image = true;
    if (part == Part::FILE)
        if (XmlText* owner = text_owner(walk)) owner->has_file = true;
    walk.path.push_back(part);
}

// Whether take_text would keep any of a text at the walk's place.
bool wants_text(Walk& walk) {
    if (!walk.in_question) return false;
    if (walk.path.size() == 1)
        return walk.path[0] == Part::SINGLE || walk.path[0] == Part::IMAGE || walk.path[0] == Part::IMAGE_BASE64;
    return walk.path.size() == 2 && walk.path[1] == Part::TEXT && text_owner(walk) != nullptr;
}

void take_text(Walk& walk, std::string_view text) {
    if (!walk.in_question || walk.path.empty()) return;
    if (walk.path.size() == 1 && walk.path[0] == Part::SINGLE) walk.question.single += text;
    if (walk.path.size() == 1 && (walk.path[0] == Part::IMAGE || walk.path[0] == Part::IMAGE_BASE64) &&
        trim_blanks(text).empty())
        walk.question.old_image = false;
    if (walk.path.back() == Part::TEXT && walk.path.size() == 2)
        if (XmlText* owner = text_owner(walk)) owner->raw += text;
}

void take_end(XmlReader& reader, Walk& walk) {
    if (!walk.in_question) return;
    if (!walk.path.empty()) return walk.path.pop_back();
    if (walk.question.type != "category") hand_on(reader, walk.question);
    walk.in_question = false;
}

// The document under its root: questions walked when the root is <quiz>, nothing otherwise.
class QuizTaker final : public XmlTaker {
public:
    explicit QuizTaker(XmlReader reader) : reader_(std::move(reader)) {}

    bool start(std::string_view name, std::span<const XmlAttribute> attributes, int line) override {
        if (root_ == Root::NOT_YET) root_ = name == "quiz" ? Root::QUIZ : Root::OTHER;
        if (root_ != Root::QUIZ) return false;
        take_start(walk_, name, attributes, line);
        return wants_text(walk_);
    }
    bool end(std::string_view) override {
        if (root_ != Root::QUIZ) return false;
        take_end(reader_, walk_);
        return wants_text(walk_);
    }
    void text(std::string_view text) override {
        if (root_ == Root::QUIZ) take_text(walk_, text);
    }
    bool under_quiz() const { return root_ == Root::QUIZ; }

private:
    XmlReader reader_;
    Walk walk_{};
    enum class Root : uint8_t { NOT_YET, QUIZ, OTHER } root_ = Root::NOT_YET;
};

}  // namespace

ImportedBank read_moodle_xml(TextInput& input, const BankLayout& layout, const ImportOptions& options) {
    BankBuilder builder(layout, options);
    QuizTaker taker(XmlReader{&builder, options, {}});
    XmlOutcome outcome = read_xml(input, taker);
    if (!outcome.failed && taker.under_quiz()) return builder.finish();
    // What was read of a text refused whole goes unsaid.
    BankBuilder refused(layout, options);
    if (outcome.failed)
        refused.text_fault(outcome.error_line, "textul nu este un XML corect: " + outcome.error);
    else
        refused.text_fault(1, "textul nu este o listă de întrebări: elementul de bază nu este <quiz>");
    return refused.finish();
}

ImportedBank read_moodle_xml(std::string_view bytes, const BankLayout& layout, const ImportOptions& options) {
    TextInput input(bytes);
    return read_moodle_xml(input, layout, options);
}

namespace {

std::string_view entity_of(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        default: return {};
    }
}

// `text` onto `xml` with its markup characters as entities, the bytes between in one append.
void append_escaped(std::string& xml, std::string_view text) {
    std::size_t plain_from = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (std::string_view entity = entity_of(text[at]); !entity.empty()) {
            xml.append(text, plain_from, at - plain_from).append(entity);
            plain_from = at + 1;
        }
    xml.append(text, plain_from);
}

std::string xml_escaped(std::string_view text) {
    std::string escaped;
    append_escaped(escaped, text);
    return escaped;
}

void append_plain_text(std::string& xml, std::string_view element, std::string_view text, std::string_view indent) {
    xml.append(indent).append("<").append(element).append(" format=\"plain_text\">\n").append(indent).append("  <text>");
    append_escaped(xml, text);
    xml.append("</text>\n").append(indent).append("</").append(element).append(">\n");
}

std::string xml_head(const ExportStyle& style) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
           "  <question type=\"category\">\n    <category>\n      <text>$course$/top/" +
           xml_escaped(style.category.empty() ? "banca" : style.category) +
           "</text>\n    </category>\n  </question>\n";
}

std::string xml_block(const RecordTexts& texts, const ExportStyle&) {
    std::string block;
    block.reserve(1024 + 2 * (texts[0].size() + texts[1].size() + texts[2].size() + texts[3].size()));
    block.append("  <question type=\"multichoice\">\n    <name>\n      <text>");
    append_escaped(block, texts[0]);
    block.append("</text>\n    </name>\n");
    append_plain_text(block, "questiontext", texts[0], "    ");
    append_plain_text(block, "generalfeedback", "", "    ");
    block.append("    <defaultgrade>1</defaultgrade>\n    <penalty>0</penalty>\n    <hidden>0</hidden>\n"
                 "    <single>true</single>\n    <shuffleanswers>1</shuffleanswers>\n"
                 "    <answernumbering>abc</answernumbering>\n");
    for (std::size_t answer = 1; answer < texts.size(); ++answer) {
        block.append("    <answer fraction=\"").append(answer == 1 ? "100" : "0").append("\" format=\"plain_text\">\n      <text>");
        append_escaped(block, texts[answer]);
        block.append("</text>\n");
        append_plain_text(block, "feedback", "", "      ");
        block.append("    </answer>\n");
    }
    return block.append("  </question>\n");
}

std::string xml_tail(const ExportStyle&) { return "</quiz>\n"; }

// An entity comes back as the character it stands for: a plain text reads otherwise only
// where it names an embedded file.
bool xml_passes_through(const RecordTexts& texts, const ExportStyle&) {
    for (const std::string& text : texts)
        if (text.find(EMBEDDED_FILE) != std::string::npos) return false;
    return true;
}

}  // namespace

const FormatWriter MOODLE_XML_WRITER = {xml_head, xml_block, "", xml_tail, read_moodle_xml, xml_passes_through};
