// banktext: a question bank to Aiken text and back. A command-line tool, not a console
// program: it never starts the console, and it reports on standard error instead of
// stopping with the run-time error line.
#include "bank/exam_size.h"
#include "platform/platform.h"
#include "banktext/aiken_read.h"
#include "banktext/csv_format.h"
#include "banktext/gift_format.h"
#include "banktext/moodle_xml_format.h"
#include "banktext/record_export.h"
#include "console/amounts.h"
#include "banktext/bank_files.h"
#include "banktext/command_line.h"
#include "banktext/failure_texts.h"
#include "banktext/import_summary.h"

namespace {

bool write_output(std::string_view text) { return write_standard_output(text) == 0; }

// Output goes out in pieces of about this many bytes, so that a bank of any size is
// exported in little memory.
constexpr std::size_t EXPORT_PIECE_BYTES = 65536;

bool export_failed() {
    report_failure("nu pot scrie textul", "ieșirea standard", "scrierea a eșuat");
    return false;
}

// The name of the bank without its folder and extension: the category a platform files
// the questions under.
std::string category_of(const std::string& bank_name) {
    std::size_t slash = bank_name.find_last_of("/\\");
    std::string name = slash == std::string::npos ? bank_name : bank_name.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Every whole record of the open bank as one block, the format's head before them and
// its tail after.
bool export_records(const BanktextState& state, ExportBank& bank, const BankLayout& layout) {
    RecordExporter exporter(state.format, {state.csv_comma ? ',' : ';', category_of(state.bank_name)}, layout);
    std::string text = exporter.head();
    std::string record;
    std::vector<std::string> warnings;
    for (int32_t number = 1; number <= bank.records; ++number) {
        if (!read_export_record(bank, state.bank_name, record)) return false;
        if (number > 1) text += exporter.between();
        text += exporter.block(record, number, warnings);
        for (const std::string& warning : warnings) report_warning(warning);
        warnings.clear();
        if (text.size() >= EXPORT_PIECE_BYTES) {
            if (!write_output(text)) return export_failed();
            text.clear();
        }
    }
    text += exporter.tail();
    return write_output(text) || export_failed();
}

int export_bank(const BanktextState& state) {
    const BankLayout& layout = BANK_LAYOUTS[state.layout];
    ExportBank bank;
    if (!open_export_bank(state.bank_name, layout, bank)) return EXIT_FAILED;
    if (long long rest = bank.file_bytes % layout.record_bytes; rest != 0)
        report_warning("banca „" + state.bank_name + "” are " + amount(bank.file_bytes, "octet", "octeți") +
                       ", nu un număr întreg de înregistrări de " + std::to_string(layout.record_bytes) +
                       " de octeți; " + std::string(agreeing(rest, "ultimul", "ultimii " + std::to_string(rest))) +
                       " nu se exportă");
    if (bank.records == 0) report_warning("banca „" + state.bank_name + "” nu are nicio înregistrare întreagă");
    bool exported = export_records(state, bank, layout);
    close_export_bank(bank);
    return exported ? EXIT_DONE : EXIT_FAILED;
}

void write_error_text(const std::string& text) { write_standard_error(text); }

// Every replacement and every error with its line, then the summary when a question
// was refused or the text holds more than a bank may.
void report_reading(const BanktextState& state, const ImportedBank& bank, const BankLayout& layout) {
    std::string shown_name = state.text_name == "-" ? "intrarea standard" : state.text_name;
    for (const Replacement& done : bank.replacements)
        write_error_text(shown_name + ":" + std::to_string(done.line) + ": coloana " +
                         std::to_string(done.replaced.column) + ": „" + done.replaced.from + "” scris „" +
                         done.replaced.to + "”\n");
    for (const ImportError& notice : bank.notices)
        write_error_text(shown_name + ":" + std::to_string(notice.line) + ": " + notice.message + "\n");
    for (const ImportError& error : bank.errors)
        write_error_text(shown_name + ":" + std::to_string(error.line) + ": " + error.message + "\n");
    if (!bank.refused.empty() || bank.line_faults > 0 || bank.record_count > MAX_DRAWN_RECORDS)
        write_error_text("banktext: " + import_summary(bank, layout) + "\n");
    if (!bank.hint.empty()) write_error_text("banktext: " + bank.hint + "\n");
}

bool may_write(const BanktextState& state, const ImportedBank& bank) {
    if (bank.text_refused) return false;
    if (state.skip_invalid) return bank.record_count > 0;
    return bank.refused.empty() && bank.line_faults == 0;
}

ImportedBank read_text(const BanktextState& state, TextInput& text, const BankLayout& layout) {
    ImportOptions options{state.ascii_punctuation, state.keep_three, state.skip_images};
    switch (state.format) {
        case TextFormat::GIFT:
            return read_gift(text, layout, options);
        case TextFormat::CSV:
            return read_csv(text, layout, options);
        case TextFormat::MOODLE_XML:
            return read_moodle_xml(text, layout, options);
        case TextFormat::AIKEN:
            break;
    }
    return read_aiken(text, layout, options);
}

int import_text(const BanktextState& state) {
    const BankLayout& layout = BANK_LAYOUTS[state.layout];
    PlatformFile file = NO_FILE;
    if (!open_text_input(state.text_name, file)) return EXIT_FAILED;
    TextInput text(file, state.text_name != "-");
    ImportedBank bank = read_text(state, text, layout);
    if (!text_input_read(state.text_name, text, file)) return EXIT_FAILED;
    report_reading(state, bank, layout);
    if (!may_write(state, bank)) {
        std::string why = bank.text_refused || bank.record_count > 0 || !state.skip_invalid
                              ? amount(static_cast<long long>(bank.errors.size()), "eroare", "erori") + " în text"
                              : "nicio întrebare bună";
        write_error_text("banktext: " + why + "; banca „" + state.bank_name + "” a rămas neatinsă\n");
        return EXIT_FAILED;
    }
    if (!replace_bank(state.bank_name, bank)) return EXIT_FAILED;
    write_output("banktext: " + amount(bank.record_count, "întrebare scrisă", "întrebări scrise") + " în „" +
                 state.bank_name + "”\n");
    if (!bank.refused.empty())
        report_warning(amount(static_cast<long long>(bank.refused.size()), "întrebare sărită", "întrebări sărite") +
                       ", fiecare arătată mai sus cu linia ei");
    if (bank.record_count < QUESTIONS_PER_TEST)
        report_warning("banca „" + state.bank_name + "” are " +
                       amount(bank.record_count, "întrebare", "întrebări") + "; un test pune " +
                       std::to_string(QUESTIONS_PER_TEST) +
                       ", deci niciun test nu va porni pe ea (editoarele o pot folosi)");
    return EXIT_DONE;
}

}  // namespace

int main(int argc, char** argv) {
    open_standard_streams();
    const BanktextState state = parse_command_line({argv + 1, argv + argc});
    switch (state.command) {
        case Command::HELP:
            return write_output(help_text()) ? EXIT_DONE : EXIT_FAILED;
        case Command::EXPORT:
            return export_bank(state);
        case Command::IMPORT:
            return import_text(state);
        case Command::NONE:
            break;
    }
    write_error_text("banktext: " + state.usage_fault + "\nÎncercați „banktext --help”.\n");
    return EXIT_BAD_USAGE;
}
