// The XML parser alone, as the floor of banktext's XML import in the benchmark: expat
// reads the file with no handlers set, in the pieces banktext reads, each read straight
// into the parser's own buffer. A file that is not well-formed fails, as the import would.
#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int PIECE_BYTES = 65536;  // banktext's piece of a file

int fail(const char* what, const char* why) {
    std::fprintf(stderr, "xml_parse_floor: %s: %s\n", what, why);
    return 1;
}

int parse(XML_Parser parser, int file, const char* name) {
    for (;;) {
        void* buffer = XML_GetBuffer(parser, PIECE_BYTES);
        if (buffer == nullptr) return fail(name, "no memory for the parser's buffer");
        ssize_t got = 0;
        do got = read(file, buffer, PIECE_BYTES);
        while (got < 0 && errno == EINTR);
        if (got < 0) return fail(name, std::strerror(errno));
        if (XML_ParseBuffer(parser, static_cast<int>(got), got == 0 ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            std::fprintf(stderr, "xml_parse_floor: %s: line %lu: %s\n", name,
                         static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                         XML_ErrorString(XML_GetErrorCode(parser)));
            return 1;
        }
        if (got == 0) return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xml_parse_floor FILE\n");
        return 2;
    }
    int file = open(argv[1], O_RDONLY);
    if (file < 0) return fail(argv[1], std::strerror(errno));
    XML_Parser parser = XML_ParserCreate(nullptr);
    int status = parser == nullptr ? fail(argv[1], "no memory for the parser") : parse(parser, file, argv[1]);
    if (parser != nullptr) XML_ParserFree(parser);
    close(file);
    return status;
}
