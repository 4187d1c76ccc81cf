#include "platform/win32_text.h"

#include <windows.h>

std::wstring wide_text(std::string_view text) {
    if (text.empty()) return {};
    int length = static_cast<int>(text.size());
    UINT code_page = CP_UTF8;
    int wide_length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (wide_length == 0) {
        code_page = CP_ACP;
        wide_length = MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), length, wide.data(), wide_length);
    return wide;
}

std::string narrow_text(std::wstring_view text) {
    if (text.empty()) return {};
    int length = static_cast<int>(text.size());
    int narrow_length = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(narrow_length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), narrow_length, nullptr, nullptr);
    return narrow;
}
