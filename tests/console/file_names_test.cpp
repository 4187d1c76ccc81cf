// File names matched without regard to case, on a real folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/console/file_fixture.h"

namespace {

using FileNames = InTempFolder;

TEST_F(FileNames, ResolvesToTheExactNameElseTheFirstCaseVariant) {
    struct Case {
        const char* what;
        std::vector<std::string> existing;
        const char* name;
        const char* resolved;
    };
    const Case cases[] = {
        {"other case", {"ISDNCID.REQ"}, "isdncid.REQ", "ISDNCID.REQ"},
        {"exact name preferred", {"APEL.prn", "apel.prn"}, "apel.prn", "apel.prn"},
        {"first variant in byte order",
         {"sdh.REQ", "sdH.REQ", "sDh.REQ", "sDH.REQ", "Sdh.REQ", "SdH.REQ", "SDh.REQ", "SDH.REQ"},
         "sdh.req", "SDH.REQ"},
        {"missing: as given", {"other.REQ"}, "New.Txt", "New.Txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : c.existing) write_file(name, name);
        EXPECT_EQ(resolve_file_name(c.name), c.resolved);
        for (const std::string& name : c.existing) std::remove(name.c_str());
    }
}

TEST_F(FileNames, TextFilesUseTheVariantOrCreateTheNameAsGiven) {
    write_file("APEL.prn", "Ion\r\n");
    TextStream log;
    bind_text(log, "apel.prn");
    append_text(log);
    write_text(log, "Ana\r\n");
    close_text(log);
    bind_text(log, "New.prn");
    create_text(log);
    close_text(log);
    EXPECT_EQ(io_error, 0);
    EXPECT_EQ(folder_entries(), "APEL.prn New.prn");
    EXPECT_EQ(read_file("APEL.prn"), "Ion\r\nAna\r\n");
}

}  // namespace
