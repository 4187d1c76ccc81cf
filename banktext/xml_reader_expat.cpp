#include <expat.h>

#include "banktext/xml_reader.h"

namespace {

struct Reading {
    XML_Parser parser;
    const std::function<void(const XmlEvent&)>* take;
    XmlEvent text;  // the text read since the last start or end, handed on before the next
    bool text_open;
};

int current_line(const Reading& reading) { return static_cast<int>(XML_GetCurrentLineNumber(reading.parser)); }

void hand_on_text(Reading& reading) {
    if (!reading.text_open) return;
    reading.text_open = false;
    (*reading.take)(reading.text);
}

void on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* reading = static_cast<Reading*>(data);
    hand_on_text(*reading);
    XmlEvent event{XmlEventKind::START, name, {}, "", current_line(*reading)};
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2)
        event.attributes.emplace_back(attribute[0], attribute[1]);
    (*reading->take)(event);
}

void on_end(void* data, const XML_Char* name) {
    auto* reading = static_cast<Reading*>(data);
    hand_on_text(*reading);
    (*reading->take)({XmlEventKind::END, name, {}, "", current_line(*reading)});
}

void on_text(void* data, const XML_Char* text, int length) {
    auto* reading = static_cast<Reading*>(data);
    if (!reading->text_open) {
        reading->text_open = true;
        reading->text.text.clear();
        reading->text.line = current_line(*reading);
    }
    reading->text.text.append(text, static_cast<std::size_t>(length));
}

}  // namespace

XmlOutcome read_xml(TextInput& input, const std::function<void(const XmlEvent&)>& take) {
    XmlOutcome outcome{};
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) {
        outcome.failed = true;
        outcome.error = "nu am memorie pentru cititorul XML";
        return outcome;
    }
    Reading reading{parser, &take, {XmlEventKind::TEXT, "", {}, "", 0}, false};
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, on_start, on_end);
    XML_SetCharacterDataHandler(parser, on_text);
    bool done = true;
    // A piece is far less than the int's worth that expat takes at a time.
    for (std::string_view piece = input.next_piece(); done && !piece.empty(); piece = input.next_piece())
        done = XML_Parse(parser, piece.data(), static_cast<int>(piece.size()), XML_FALSE) == XML_STATUS_OK;
    if (done) done = XML_Parse(parser, "", 0, XML_TRUE) == XML_STATUS_OK;
    if (done) hand_on_text(reading);
    if (!done) {
        outcome.failed = true;
        outcome.error_line = static_cast<int>(XML_GetCurrentLineNumber(parser));
        outcome.error = XML_ErrorString(XML_GetErrorCode(parser));
    }
    XML_ParserFree(parser);
    return outcome;
}
