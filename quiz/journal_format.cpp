#include "quiz/journal_format.h"

namespace {

bool ends_with_prn(std::string_view name) {
    if (name.size() < 4) return false;
    std::string_view tail = name.substr(name.size() - 4);
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return tail[0] == '.' && lower(tail[1]) == 'p' && lower(tail[2]) == 'r' && lower(tail[3]) == 'n';
}

}  // namespace

std::string journal_name(std::string_view log_name) {
    std::string name(log_name);
    if (ends_with_prn(name)) name.resize(name.size() - 4);
    return name + ".csv";
}

void append_csv_row(std::string& text, std::span<const std::string_view> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ',';
        std::string_view field = fields[i];
        if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
            text += field;
            continue;
        }
        text += '"';
        for (char c : field) {
            if (c == '"') text += '"';
            text += c;
        }
        text += '"';
    }
    text += '\n';
}
