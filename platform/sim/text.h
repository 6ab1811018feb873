// Text between the seam's UTF-8 and the UTF-16 the simulated system keeps,
// converted as Windows converts it: what is malformed becomes U+FFFD.
#pragma once

#include <string>

namespace plat::sim {

std::u16string utf16FromUtf8(const std::string& text);
std::string utf8FromUtf16(const std::u16string& units);
// How many characters text has: code points, each drawn as one.
std::size_t characterCount(const std::string& text);

} // namespace plat::sim
