// banktext: a question bank to Aiken text and back. A command-line tool, not a console
// program: it never starts the console, and it reports on standard error instead of
// stopping with the run-time error line.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tools/aiken_read.h"
#include "tools/aiken_write.h"
#include "tools/amounts.h"
#include "tools/bank_files.h"
#include "tools/command_line.h"
#include "tools/failure_texts.h"

namespace {

// Writes the whole text or returns false. write may take only part of it, so the view shrinks by
// what was taken and the loop goes on; a call interrupted by a signal is simply repeated.
bool write_standard_output(std::string_view text) {
    while (!text.empty()) {
        ssize_t put = write(STDOUT_FILENO, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Only the Aiken text goes to standard output, so it can be redirected without the warnings mixed
// in. Warnings do not change the exit code.
int export_bank() {
    const BankLayout& layout = BANK_LAYOUTS[banktext.layout];
    std::string records;
    long long file_bytes = 0;
    if (!read_bank_records(banktext.bank_name, layout, records, file_bytes)) return EXIT_FAILED;
    // With records of 364 bytes, a bank of 1000 has two whole ones and a rest of 272 bytes, which
    // is reported and not exported.
    if (long long rest = file_bytes % layout.record_bytes; rest != 0)
        report_warning("banca „" + banktext.bank_name + "” are " + amount(file_bytes, "octet", "octeți") +
                       ", nu un număr întreg de înregistrări de " + std::to_string(layout.record_bytes) +
                       " de octeți; ultimii " + std::to_string(rest) + " nu se exportă");
    if (records.empty()) report_warning("banca „" + banktext.bank_name + "” nu are nicio înregistrare întreagă");
    std::vector<std::string> warnings;
    std::string text = write_aiken(records, layout, warnings);
    for (const std::string& warning : warnings) report_warning(warning);
    if (!write_standard_output(text)) {
        report_failure("nu pot scrie textul", "ieșirea standard", "scrierea a eșuat");
        return EXIT_FAILED;
    }
    return EXIT_DONE;
}

// The text is read and checked in full before the bank is touched: one error anywhere ends the
// import ahead of replace_bank.
int import_text() {
    const BankLayout& layout = BANK_LAYOUTS[banktext.layout];
    std::string text;
    if (!read_text_input(banktext.text_name, text)) return EXIT_FAILED;
    AikenBank bank = read_aiken(text, layout);
    std::string shown_name = banktext.text_name == "-" ? "intrarea standard" : banktext.text_name;
    for (const AikenError& error : bank.errors) {
        // Name, line and message joined by colons, the form compilers use, which many editors can
        // jump to.
        std::string line = shown_name + ":" + std::to_string(error.line) + ": " + error.message + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Must stay ahead of replace_bank: blocks without faults have left their records in `bank`
    // even when others failed, and writing those would drop questions silently.
    if (!bank.errors.empty()) {
        std::fprintf(stderr, "banktext: %s în text; banca „%s” a rămas neatinsă\n",
                     amount(static_cast<long long>(bank.errors.size()), "eroare", "erori").c_str(),
                     banktext.bank_name.c_str());
        return EXIT_FAILED;
    }
    if (!replace_bank(banktext.bank_name, layout, bank)) return EXIT_FAILED;
    std::printf("banktext: %s scrise în „%s”\n", amount(bank.record_count, "întrebare", "întrebări").c_str(),
                banktext.bank_name.c_str());
    return EXIT_DONE;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own name is left out. The result goes into the shared `banktext`, which
    // export_bank and import_text read, so it must be set before either runs.
    banktext = parse_command_line({argv + 1, argv + argc});
    switch (banktext.command) {
        case Command::HELP:
            return write_standard_output(help_text()) ? EXIT_DONE : EXIT_FAILED;
        case Command::EXPORT:
            return export_bank();
        case Command::IMPORT:
            return import_text();
        // Leaves the switch for the usage fault below; the other commands return from within it.
        case Command::NONE:
            break;
    }
    std::fprintf(stderr, "banktext: %s\nÎncercați „banktext --help”.\n", banktext.usage_fault.c_str());
    return EXIT_BAD_USAGE;
}
