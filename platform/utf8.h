// Cutting the seam's UTF-8 text to a number of bytes without splitting a
// character.
#pragma once

#include <cstddef>
#include <string_view>

namespace plat {

// At most length bytes of text, ending before a character that would not
// fit whole.
inline std::string_view cutUtf8(std::string_view text, std::size_t length) {
    if (text.size() <= length)
        return text;
    // A byte 10xxxxxx continues the character before it.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length);
}

} // namespace plat
