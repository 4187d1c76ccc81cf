#pragma once
// A small reader of XML: the document as elements' starts and ends and the text between
// them (CDATA sections as text), handed on as they are read. Expat reads it on Linux, the
// system's XmlLite on Windows.
#include <span>
#include <string>
#include <string_view>

#include "banktext/text_input.h"

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

// What a document is handed to, in its order. Names, attributes and texts are UTF-8 and
// last for the call only. Each start and end answers whether the text after it, up to the
// next start or end, is wanted: a reader gathers no text that nobody reads, which in a
// document of questions is most of its blanks.
class XmlTaker {
public:
    virtual bool start(std::string_view name, std::span<const XmlAttribute> attributes, int line) = 0;
    virtual bool end(std::string_view name) = 0;
    // A wanted text, its pieces (lines, entities, CDATA sections) joined.
    virtual void text(std::string_view text) = 0;

protected:
    ~XmlTaker() = default;
};

struct XmlOutcome {
    bool failed;         // not well-formed, or no parser; what was handed on so far is void
    int error_line;
    std::string error;   // the parser's own words
};

// Reads the document to its end, handing it to `taker`; no text is wanted before the first start.
XmlOutcome read_xml(TextInput& input, XmlTaker& taker);
