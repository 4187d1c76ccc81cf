#include <expat.h>

#include <vector>

#include "banktext/xml_reader.h"

namespace {

struct Reading {
    XML_Parser parser;
    XmlTaker* taker;
    std::string text;  // the wanted text read since the last start or end, handed on before the next
    bool text_open;
    bool text_wanted;
    std::vector<XmlAttribute> attributes;  // kept so that its room stays from element to element
};

void on_text(void* data, const XML_Char* text, int length) {
    auto* reading = static_cast<Reading*>(data);
    reading->text_open = true;
    reading->text.append(text, static_cast<std::size_t>(length));
}

void hand_on_text(Reading& reading) {
    if (!reading.text_open) return;
    reading.text_open = false;
    reading.taker->text(reading.text);
    reading.text.clear();
}

// Without a handler expat passes over character data without a call for each line.
void want_text(Reading& reading, bool wanted) {
    if (wanted == reading.text_wanted) return;
    reading.text_wanted = wanted;
    XML_SetCharacterDataHandler(reading.parser, wanted ? on_text : nullptr);
}

void on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* reading = static_cast<Reading*>(data);
    hand_on_text(*reading);
    reading->attributes.clear();
    for (const XML_Char** pair = attributes; *pair != nullptr; pair += 2) reading->attributes.push_back({pair[0], pair[1]});
    int line = static_cast<int>(XML_GetCurrentLineNumber(reading->parser));
    want_text(*reading, reading->taker->start(name, reading->attributes, line));
}

void on_end(void* data, const XML_Char* name) {
    auto* reading = static_cast<Reading*>(data);
    hand_on_text(*reading);
    want_text(*reading, reading->taker->end(name));
}

// The text read straight into the parser's own buffer, a piece at a time, as XML_Parse
// would copy it there; false where it is not well-formed (or there is no memory for it).
bool parse_pieces(XML_Parser parser, TextInput& input) {
    // A piece is far less than the int's worth that expat takes at a time.
    for (std::size_t room = input.next_piece_bytes(); room > 0; room = input.next_piece_bytes()) {
        void* buffer = XML_GetBuffer(parser, static_cast<int>(room));
        if (buffer == nullptr) return false;
        std::size_t got = input.next_piece_into(static_cast<char*>(buffer));
        if (got == 0) break;
        if (XML_ParseBuffer(parser, static_cast<int>(got), XML_FALSE) != XML_STATUS_OK) return false;
    }
    return XML_Parse(parser, "", 0, XML_TRUE) == XML_STATUS_OK;
}

}  // namespace

XmlOutcome read_xml(TextInput& input, XmlTaker& taker) {
    XmlOutcome outcome{};
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) {
        outcome.failed = true;
        outcome.error = "nu am memorie pentru cititorul XML";
        return outcome;
    }
    Reading reading{parser, &taker, {}, false, false, {}};
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, on_start, on_end);
    bool done = parse_pieces(parser, input);
    if (done) hand_on_text(reading);
    if (!done) {
        outcome.failed = true;
        outcome.error_line = static_cast<int>(XML_GetCurrentLineNumber(parser));
        outcome.error = XML_ErrorString(XML_GetErrorCode(parser));
    }
    XML_ParserFree(parser);
    return outcome;
}
