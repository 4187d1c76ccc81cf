#pragma once
// A text kept in 16 bytes: up to 15 bytes within the object, a longer one on the heap.
// A year's journal holds a hundred thousand tests, each with its times and names, where
// a std::string costs twice that before it holds anything.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class CompactText {
public:
    CompactText() { clear_inline(); }
    CompactText(std::string_view text) { set(text); }  // NOLINT: implicit, as a std::string takes a text
    CompactText(const char* text) : CompactText(std::string_view(text)) {}  // NOLINT
    CompactText(const CompactText& other) { set(other.view()); }
    CompactText(CompactText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.clear_inline();
    }
    ~CompactText() { release(); }
    CompactText& operator=(std::string_view text) {
        if (text.data() == view().data() && text.size() == size()) return *this;
        CompactText copy(text);
        swap(copy);
        return *this;
    }
    CompactText& operator=(const char* text) { return *this = std::string_view(text); }
    CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }
    CompactText& operator=(const CompactText& other) { return *this = other.view(); }
    CompactText& operator=(CompactText&& other) noexcept {
        CompactText taken(std::move(other));
        swap(taken);
        return *this;
    }

    std::string_view view() const {
        if (on_heap()) return {heap_data(), heap_size()};
        return {reinterpret_cast<const char*>(bytes_), bytes_[LAST]};
    }
    operator std::string_view() const { return view(); }  // NOLINT: implicit, as a std::string gives one
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return size() == 0; }

    friend bool operator==(const CompactText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const CompactText& a, const CompactText& b) { return a.view() == b.view(); }
    friend bool operator==(const CompactText& a, const std::string& b) { return a.view() == std::string_view(b); }
    friend bool operator==(const CompactText& a, const char* b) { return a.view() == std::string_view(b); }

private:
    static constexpr std::size_t LAST = 15;
    static constexpr unsigned char HEAP = 0xFF;

    bool on_heap() const { return bytes_[LAST] == HEAP; }
    char* heap_data() const {
        char* data = nullptr;
        std::memcpy(&data, bytes_, sizeof data);
        return data;
    }
    uint32_t heap_size() const {
        uint32_t size = 0;
        std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
        return size;
    }
    void clear_inline() {
        std::memset(bytes_, 0, sizeof bytes_);
    }
    void set(std::string_view text) {
        if (text.size() < LAST + 1) {
            clear_inline();
            if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());  // an empty view may have no data
            bytes_[LAST] = static_cast<unsigned char>(text.size());
            return;
        }
        char* data = new char[text.size()];
        std::memcpy(data, text.data(), text.size());
        uint32_t size = static_cast<uint32_t>(text.size());
        std::memcpy(bytes_, &data, sizeof data);
        std::memcpy(bytes_ + sizeof data, &size, sizeof size);
        bytes_[LAST] = HEAP;
    }
    void release() {
        if (on_heap()) delete[] heap_data();
    }
    void swap(CompactText& other) noexcept {
        unsigned char held[sizeof bytes_];
        std::memcpy(held, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, held, sizeof bytes_);
    }

    unsigned char bytes_[16];
};
