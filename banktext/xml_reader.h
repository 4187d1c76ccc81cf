#pragma once
// A small reader of XML: the document as elements' starts and ends and the text between
// them (CDATA sections as text), each with its line, handed on as they are read. Expat
// reads it on Linux, the system's XmlLite on Windows.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "banktext/text_input.h"

enum class XmlEventKind : uint8_t { START, END, TEXT };

struct XmlEvent {
    XmlEventKind kind;
    std::string name;  // of the element, for START and END
    std::vector<std::pair<std::string, std::string>> attributes;  // for START
    std::string text;  // UTF-8, for TEXT; consecutive pieces joined
    int line;
};

struct XmlOutcome {
    bool failed;         // not well-formed, or no parser; the events handed on so far are void
    int error_line;
    std::string error;   // the parser's own words
};

// Reads the document to its end, handing each event to `take` in the document's order.
XmlOutcome read_xml(TextInput& input, const std::function<void(const XmlEvent&)>& take);
