#pragma once
// A text kept within an object of `Size` bytes when it fits in one byte fewer, a longer
// one on the heap. A year's journal holds a hundred thousand tests, each with its times
// and names, where a std::string costs 32 bytes before it holds anything and puts a
// time of 25 bytes on the heap besides.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t Size>
class BasicCompactText {
public:
    BasicCompactText() { clear_inline(); }
    // Implicit, as a std::string is made from a text and gives one.
    BasicCompactText(std::string_view text) { set(text); }
    BasicCompactText(const char* text) : BasicCompactText(std::string_view(text)) {}
    BasicCompactText(const BasicCompactText& other) { set(other.view()); }
    BasicCompactText(BasicCompactText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.clear_inline();
    }
    ~BasicCompactText() { release(); }
    BasicCompactText& operator=(std::string_view text) {
        if (text.data() == view().data() && text.size() == size()) return *this;
        BasicCompactText copy(text);
        swap(copy);
        return *this;
    }
    BasicCompactText& operator=(const char* text) { return *this = std::string_view(text); }
    BasicCompactText& operator=(const std::string& text) { return *this = std::string_view(text); }
    BasicCompactText& operator=(const BasicCompactText& other) { return *this = other.view(); }
    BasicCompactText& operator=(BasicCompactText&& other) noexcept {
        BasicCompactText taken(std::move(other));
        swap(taken);
        return *this;
    }

    std::string_view view() const {
        if (on_heap()) return {heap_data(), heap_size()};
        return {reinterpret_cast<const char*>(bytes_), bytes_[LAST]};
    }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return size() == 0; }

    friend bool operator==(const BasicCompactText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const BasicCompactText& a, const BasicCompactText& b) { return a.view() == b.view(); }
    friend bool operator==(const BasicCompactText& a, const std::string& b) { return a.view() == std::string_view(b); }
    friend bool operator==(const BasicCompactText& a, const char* b) { return a.view() == std::string_view(b); }
    friend std::strong_ordering operator<=>(const BasicCompactText& a, const BasicCompactText& b) {
        return a.view() <=> b.view();
    }
    template <typename Stream>
    friend Stream& operator<<(Stream& stream, const BasicCompactText& text) {
        stream << text.view();
        return stream;
    }

private:
    static_assert(Size >= 16 && Size <= 255);
    static constexpr std::size_t LAST = Size - 1;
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
    void swap(BasicCompactText& other) noexcept {
        unsigned char held[sizeof bytes_];
        std::memcpy(held, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, held, sizeof bytes_);
    }

    unsigned char bytes_[Size];
};

// Names, programs, banks and folders: most fit within.
using CompactText = BasicCompactText<16>;
// The journal's times, 25 bytes, fit within.
using CompactTime = BasicCompactText<32>;
