#include "platform/sim/text.h"

namespace plat::sim {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// How many continuation bytes follow a UTF-8 lead byte; -1 for a byte that
// leads nothing.
int continuations(unsigned char lead) {
    if (lead < 0x80)
        return 0;
    if ((lead & 0xE0) == 0xC0)
        return 1;
    if ((lead & 0xF0) == 0xE0)
        return 2;
    if ((lead & 0xF8) == 0xF0)
        return 3;
    return -1;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        const int more = continuations(lead);
        if (more < 0) {
            points.push_back(Replacement);
            continue;
        }
        char32_t point = more == 0 ? lead : lead & (0x3F >> more);
        int taken = 0;
        while (taken < more && i < text.size() &&
               (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            point = point << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
            ++taken;
        }
        points.push_back(taken == more ? point : Replacement);
    }
    return points;
}

// A lone surrogate becomes U+FFFD.
std::u32string decodeUtf16(const std::u16string& units) {
    std::u32string points;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit < 0xDC00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        else
            points.push_back(unit >= 0xD800 && unit < 0xE000 ? Replacement : unit);
    }
    return points;
}

std::u16string encodeUtf16(const std::u32string& points) {
    std::u16string units;
    for (const char32_t point : points) {
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        }
    }
    return units;
}

std::string encodeUtf8(const std::u32string& points) {
    std::string text;
    for (const char32_t point : points) {
        const int more = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
        constexpr unsigned char leads[] = {0x00, 0xC0, 0xE0, 0xF0};
        text += static_cast<char>(leads[more] | point >> (6 * more));
        for (int shift = 6 * (more - 1); shift >= 0; shift -= 6)
            text += static_cast<char>(0x80 | (point >> shift & 0x3F));
    }
    return text;
}

} // namespace

std::u16string utf16FromUtf8(const std::string& text) {
    return encodeUtf16(decodeUtf8(text));
}

std::string utf8FromUtf16(const std::u16string& units) {
    return encodeUtf8(decodeUtf16(units));
}

std::size_t characterCount(const std::string& text) {
    return decodeUtf8(text).size();
}

} // namespace plat::sim
