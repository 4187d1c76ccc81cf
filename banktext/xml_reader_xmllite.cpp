// XmlLite is part of every Windows (and of Wine), but MinGW-w64 ships no import library
// for it: the one function it exports is looked up at run time.
#include <windows.h>
#include <objidl.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <cstdio>

#include "banktext/xml_reader.h"

namespace {

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

constexpr IID READER_INTERFACE = {0x7279FC81, 0x709D, 0x4095, {0xB6, 0x3D, 0x69, 0xFE, 0x4B, 0x0D, 0x90, 0x30}};

std::string utf8_of(const WCHAR* text, UINT length) {
    if (length == 0) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

int line_of(IXmlReader* reader) {
    UINT line = 0;
    reader->GetLineNumber(&line);
    return static_cast<int>(line);
}

std::string local_name(IXmlReader* reader) {
    const WCHAR* name = nullptr;
    UINT length = 0;
    reader->GetLocalName(&name, &length);
    return utf8_of(name, length);
}

std::string value(IXmlReader* reader) {
    const WCHAR* text = nullptr;
    UINT length = 0;
    reader->GetValue(&text, &length);
    return utf8_of(text, length);
}

// The events in turn; a text is handed on whole, before the start or end after it.
struct Reading {
    IXmlReader* reader;
    const std::function<void(const XmlEvent&)>* take;
    XmlEvent text;
    bool text_open;
};

void hand_on_text(Reading& reading) {
    if (!reading.text_open) return;
    reading.text_open = false;
    (*reading.take)(reading.text);
}

void read_element(Reading& reading) {
    IXmlReader* reader = reading.reader;
    hand_on_text(reading);
    XmlEvent event{XmlEventKind::START, local_name(reader), {}, "", line_of(reader)};
    bool empty = reader->IsEmptyElement();
    for (HRESULT moved = reader->MoveToFirstAttribute(); moved == S_OK; moved = reader->MoveToNextAttribute())
        event.attributes.emplace_back(local_name(reader), value(reader));
    reader->MoveToElement();
    (*reading.take)(event);
    if (empty) (*reading.take)({XmlEventKind::END, event.name, {}, "", line_of(reader)});
}

void read_text(Reading& reading) {
    if (!reading.text_open) {
        reading.text_open = true;
        reading.text.text.clear();
        reading.text.line = line_of(reading.reader);
    }
    reading.text.text += value(reading.reader);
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
                (*reading.take)({XmlEventKind::END, local_name(reader), {}, "", line_of(reader)});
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
XmlOutcome read_xml(TextInput& input, const std::function<void(const XmlEvent&)>& take) {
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
        Reading reading{reader, &take, {XmlEventKind::TEXT, "", {}, "", 0}, false};
        read_all(reading, outcome);
    }
    if (reader != nullptr) reader->Release();
    if (stream != nullptr) stream->Release();
    if (library != nullptr) FreeLibrary(library);
    return outcome;
}
