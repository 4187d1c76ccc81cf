#include "quizresults/record_text_store.h"

#include <cstring>

void RecordTextStore::hold(std::string_view bank, int record, const RecordTexts& texts) {
    if (record < 1) return;  // no bank holds it: it reads as empty texts all the same
    auto found = banks_.find(bank);
    if (found == banks_.end()) found = banks_.emplace(std::string(bank), std::vector<uint32_t>()).first;
    std::vector<uint32_t>& records = found->second;
    std::size_t number = static_cast<std::size_t>(record);
    if (records.size() <= number) records.resize(number + 1, 0);
    if (records[number] != 0) return;
    std::array<std::string_view, 4> parts{texts.question, texts.answers[1], texts.answers[2], texts.answers[3]};
    std::size_t bytes = 0;
    for (std::string_view part : parts) bytes += part.size();
    Held held{nullptr, {}};
    if (bytes > 0) {
        char* room = bytes_.take(bytes);
        held.bytes = room;
        std::size_t end = 0;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (!parts[p].empty()) std::memcpy(room + end, parts[p].data(), parts[p].size());
            end += parts[p].size();
            held.ends[p] = static_cast<uint32_t>(end);
        }
    }
    held_.push_back(held);
    records[number] = static_cast<uint32_t>(held_.size());
}

RecordTexts RecordTextStore::texts_of(uint32_t place) const {
    const Held& held = held_[place - 1];
    RecordTexts texts;
    if (held.bytes == nullptr) return texts;
    texts.question = {held.bytes, held.ends[0]};
    for (std::size_t a = 1; a <= 3; ++a)
        texts.answers[a] = {held.bytes + held.ends[a - 1], held.ends[a] - held.ends[a - 1]};
    return texts;
}

RecordTexts RecordTextStore::of(std::string_view bank, int record) const {
    auto found = banks_.find(bank);
    if (found == banks_.end() || record < 1) return {};
    const std::vector<uint32_t>& records = found->second;
    std::size_t number = static_cast<std::size_t>(record);
    if (number >= records.size() || records[number] == 0) return {};
    return texts_of(records[number]);
}
