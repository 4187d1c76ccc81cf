#include "banktext/record_export.h"

#include "banktext/aiken_write.h"
#include "banktext/csv_format.h"
#include "banktext/gift_format.h"
#include "banktext/moodle_xml_format.h"
#include "banktext/text_lines.h"
#include "console/amounts.h"

namespace {

std::string record_name(int32_t number) { return "înregistrarea " + std::to_string(number); }

std::string text_name(int text) {
    return text == 0 ? "întrebarea" : "varianta " + std::string(1, static_cast<char>('A' + text - 1));
}

// One text of the record as UTF-8; a length byte above the capacity is taken as the
// capacity, so nothing beyond the field goes out.
std::string exported_text(std::string_view record, const BankLayout& layout, int text, int32_t number,
                          std::vector<std::string>& warnings) {
    std::size_t offset = text_offset(layout, text);
    int length = static_cast<uint8_t>(record[offset]);
    int capacity = text_capacity(layout, text);
    if (length > capacity) {
        warnings.push_back(record_name(number) + ": " + text_name(text) + " are lungimea " + std::to_string(length) +
                           ", peste capacitatea de " + std::to_string(capacity) + "; se exportă " +
                           amount(capacity, "caracter", "caractere"));
        length = capacity;
    }
    int control_bytes = 0;
    std::string utf8 = decode_text(record.substr(offset + 1, static_cast<std::size_t>(length)), control_bytes);
    if (control_bytes > 0)
        warnings.push_back(record_name(number) + ": " + text_name(text) + " conține " +
                           amount(control_bytes, "octet de control", "octeți de control") +
                           ", exportați ca simbolurile lor de pe ecran; textul nu se va putea importa înapoi");
    return utf8;
}

std::string_view stored(std::string_view record, const BankLayout& layout, int text) {
    std::size_t offset = text_offset(layout, text);
    return record.substr(offset + 1, static_cast<uint8_t>(record[offset]));
}

// The first text that the imported record holds otherwise, or -1.
int changed_text(std::string_view record, std::string_view imported, const BankLayout& layout) {
    for (int text = 0; text < TEXTS_PER_RECORD; ++text)
        if (stored(record, layout, text) != stored(imported, layout, text)) return text;
    return -1;
}

// A record of one-letter texts, which every format writes as they are.
std::string plain_record(const BankLayout& layout, RecordTexts& texts) {
    std::string record(static_cast<std::size_t>(layout.record_bytes), '\0');
    for (int text = 0; text < TEXTS_PER_RECORD; ++text) {
        std::size_t offset = text_offset(layout, text);
        record[offset] = 1;
        record[offset + 1] = "QABC"[text];
        texts[static_cast<std::size_t>(text)] = std::string(1, record[offset + 1]);
    }
    return record;
}

}  // namespace

const FormatWriter& format_writer(TextFormat format) {
    static const FormatWriter WRITERS[] = {AIKEN_WRITER, GIFT_WRITER, CSV_WRITER, MOODLE_XML_WRITER};
    return WRITERS[static_cast<int>(format)];
}

RecordExporter::RecordExporter(TextFormat format, const ExportStyle& style, const BankLayout& layout, ReadBack read_back)
    : writer_(&format_writer(format)),
      style_(style),
      layout_(&layout),
      head_(writer_->head(style)),
      tail_(writer_->tail(style)),
      reads_back_alike_(false),
      round_trip_{} {
    // The codec's own verdict on each byte, so that a text of such bytes needs no encoding to tell.
    for (int byte = 0; byte < 256; ++byte) {
        std::string bytes(1, static_cast<char>(byte));
        int control_bytes = 0;
        std::vector<TextFault> faults;
        std::string utf8 = decode_text(bytes, control_bytes);
        round_trip_[static_cast<std::size_t>(byte)] =
            control_bytes == 0 && encode_text(utf8, 1, faults) == bytes && faults.empty();
    }
    // A head that would not read back (a category of bytes that are no text) fails every
    // block with it: then only the reader can tell.
    if (read_back == ReadBack::EVERY_BLOCK || writer_->passes_through == nullptr) return;
    RecordTexts texts;
    std::string record = plain_record(layout, texts);
    std::vector<std::string> warnings;
    check_by_reading_back(record, writer_->block(texts, style_), 1, warnings);
    reads_back_alike_ = warnings.empty();
}

RecordTexts RecordExporter::texts_of(std::string_view record, int32_t number, std::vector<std::string>& warnings) const {
    RecordTexts texts;
    for (int text = 0; text < TEXTS_PER_RECORD; ++text)
        texts[static_cast<std::size_t>(text)] = exported_text(record, *layout_, text, number, warnings);
    return texts;
}

bool RecordExporter::reads_back_as_stored(std::string_view record) const {
    std::vector<std::string> warnings;
    RecordTexts texts = texts_of(record, 1, warnings);
    return warnings.empty() && reads_back_as_stored(record, texts);
}

bool RecordExporter::reads_back_as_stored(std::string_view record, const RecordTexts& texts) const {
    if (!reads_back_alike_) return false;
    for (int text = 0; text < TEXTS_PER_RECORD; ++text) {
        // An empty text is a fault for some readers, and a blank at an end is trimmed.
        std::string_view bytes = stored(record, *layout_, text);
        const std::string& utf8 = texts[static_cast<std::size_t>(text)];
        if (bytes.empty() || trim_blanks(utf8).size() != utf8.size()) return false;
        for (char byte : bytes)
            if (!round_trip_[static_cast<uint8_t>(byte)]) return false;
    }
    return writer_->passes_through(texts, style_);
}

void RecordExporter::check_by_reading_back(std::string_view record, const std::string& block, int32_t number,
                                           std::vector<std::string>& warnings) const {
    ImportedBank check = writer_->read(head_ + block + tail_, *layout_, {});
    if (!check.errors.empty() || check.record_count != 1)
        warnings.push_back(record_name(number) + ": textul exportat nu se va putea importa înapoi: " +
                           (check.errors.empty() ? std::string("nu formează o întrebare") : check.errors.front().message));
    else if (int text = changed_text(record, check.records, *layout_); text >= 0)
        warnings.push_back(record_name(number) + ": " + text_name(text) +
                           " începe sau se termină cu blancuri, pe care importul le taie");
}

std::string RecordExporter::block(std::string_view record, int32_t number, std::vector<std::string>& warnings) const {
    std::size_t warnings_before = warnings.size();
    RecordTexts texts = texts_of(record, number, warnings);
    std::string block = writer_->block(texts, style_);
    // What the reader would say of this block, so that no export silently fails to import
    // or imports otherwise.
    if (warnings.size() == warnings_before && !reads_back_as_stored(record, texts))
        check_by_reading_back(record, block, number, warnings);
    return block;
}

std::string export_records(TextFormat format, const ExportStyle& style, std::string_view records,
                           const BankLayout& layout, std::vector<std::string>& warnings) {
    RecordExporter exporter(format, style, layout);
    std::string text = exporter.head();
    auto record_bytes = static_cast<std::size_t>(layout.record_bytes);
    for (std::size_t start = 0, number = 1; start + record_bytes <= records.size(); start += record_bytes, ++number) {
        if (number > 1) text += exporter.between();
        text += exporter.block(records.substr(start, record_bytes), static_cast<int32_t>(number), warnings);
    }
    return text + exporter.tail();
}
