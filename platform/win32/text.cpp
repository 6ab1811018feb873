#include <windows.h>

#include "platform/win32/text.h"

namespace plat::win32 {

// Lengths are given, never -1, so an empty text needs no call and the
// results carry no terminating null of their own.
std::wstring wideFromUtf8(const std::string& text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

std::string utf8FromWide(const std::wstring& text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    std::string utf8(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

std::wstring cutAtCharacter(std::wstring text, std::size_t units) {
    if (text.size() <= units)
        return text;
    if (units > 0 && IS_SURROGATE_PAIR(text[units - 1], text[units]))
        --units;
    text.resize(units);
    return text;
}

} // namespace plat::win32
