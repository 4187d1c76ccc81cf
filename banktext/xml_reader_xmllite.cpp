// XmlLite is part of every Windows (and of Wine), but MinGW-w64 ships no import library
// for it: the one function it exports is looked up at run time.
#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <cstdio>
#include <string>
#include <vector>

#include "banktext/xml_reader.h"

namespace {

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

constexpr IID READER_INTERFACE = {0x7279FC81, 0x709D, 0x4095, {0xB6, 0x3D, 0x69, 0xFE, 0x4B, 0x0D, 0x90, 0x30}};

void utf8_into(std::string& utf8, const WCHAR* text, UINT length) {
    if (length == 0) return utf8.clear();
    int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
}

int line_of(IXmlReader* reader) {
    UINT line = 0;
    reader->GetLineNumber(&line);
    return static_cast<int>(line);
}

void local_name_into(std::string& name, IXmlReader* reader) {
    const WCHAR* wide = nullptr;
    UINT length = 0;
    reader->GetLocalName(&wide, &length);
    utf8_into(name, wide, length);
}

void value_into(std::string& value, IXmlReader* reader) {
    const WCHAR* wide = nullptr;
    UINT length = 0;
    reader->GetValue(&wide, &length);
    utf8_into(value, wide, length);
}

// The nodes in turn; a wanted text is handed on whole, before the start or end after it.
// The strings are kept from node to node, so that their room stays.
struct Reading {
    IXmlReader* reader;
    XmlTaker* taker;
    std::string text;
    bool text_open;
    bool text_wanted;
    std::string name;
    std::string piece;
    std::vector<std::string> attribute_texts;  // name and value in turn
    std::vector<XmlAttribute> attributes;
};

void hand_on_text(Reading& reading) {
    if (!reading.text_open) return;
    reading.text_open = false;
    reading.taker->text(reading.text);
    reading.text.clear();
}

void read_attributes(Reading& reading) {
    IXmlReader* reader = reading.reader;
    std::size_t count = 0;
    for (HRESULT moved = reader->MoveToFirstAttribute(); moved == S_OK; moved = reader->MoveToNextAttribute(), ++count) {
        if (reading.attribute_texts.size() < 2 * count + 2) reading.attribute_texts.resize(2 * count + 2);
        local_name_into(reading.attribute_texts[2 * count], reader);
        value_into(reading.attribute_texts[2 * count + 1], reader);
    }
    reader->MoveToElement();
    reading.attributes.clear();
    for (std::size_t index = 0; index < count; ++index)
        reading.attributes.push_back({reading.attribute_texts[2 * index], reading.attribute_texts[2 * index + 1]});
}

void read_element(Reading& reading) {
    IXmlReader* reader = reading.reader;
    hand_on_text(reading);
    local_name_into(reading.name, reader);
    int line = line_of(reader);
    bool empty = reader->IsEmptyElement();
    read_attributes(reading);
    reading.text_wanted = reading.taker->start(reading.name, reading.attributes, line);
    if (empty) reading.text_wanted = reading.taker->end(reading.name);
}

void read_text(Reading& reading) {
    if (!reading.text_wanted) return;
    reading.text_open = true;
    value_into(reading.piece, reading.reader);
    reading.text += reading.piece;
}

void read_all(Reading& reading, XmlOutcome& outcome) {
    IXmlReader* reader = reading.reader;
    XmlNodeType type = XmlNodeType_None;
    HRESULT result = S_OK;
    while ((result = reader->Read(&type)) == S_OK) {
        switch (type) {
            case XmlNodeType_Element:
                read_element(reading);
                break;
            case XmlNodeType_EndElement:
                hand_on_text(reading);
                local_name_into(reading.name, reader);
                reading.text_wanted = reading.taker->end(reading.name);
                break;
            case XmlNodeType_Text:
            case XmlNodeType_CDATA:
            case XmlNodeType_Whitespace:
                read_text(reading);
                break;
            default:
                break;
        }
    }
    if (result == S_FALSE) {
        hand_on_text(reading);
        return;
    }
    outcome.failed = true;
    outcome.error_line = line_of(reader);
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    outcome.error = std::string("eroarea XmlLite ") + code;
}

}  // namespace

// XmlLite reads the document from a stream in memory: the whole text is held while it
// is read.
XmlOutcome read_xml(TextInput& input, XmlTaker& taker) {
    XmlOutcome outcome{};
    std::string bytes = whole_text(input);
    HMODULE library = LoadLibraryW(L"xmllite.dll");
    auto create = library == nullptr ? nullptr
                                     : reinterpret_cast<CreateReader>(
                                           reinterpret_cast<void*>(GetProcAddress(library, "CreateXmlReader")));
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    IXmlReader* reader = nullptr;
    if (create == nullptr || stream == nullptr || create(READER_INTERFACE, reinterpret_cast<void**>(&reader), nullptr) != S_OK ||
        reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit) != S_OK ||
        reader->SetInput(stream) != S_OK) {
        outcome.failed = true;
        outcome.error = "nu pot porni cititorul XML al sistemului (xmllite.dll)";
    } else {
        Reading reading{reader, &taker, {}, false, false, {}, {}, {}, {}};
        read_all(reading, outcome);
    }
    if (reader != nullptr) reader->Release();
    if (stream != nullptr) stream->Release();
    if (library != nullptr) FreeLibrary(library);
    return outcome;
}
