// Text between the seam's UTF-8 and the system's own UTF-16: every string
// the backend hands to the system or takes from it passes through here.
#pragma once

#include <cstddef>
#include <string>

namespace plat::win32 {

std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& text);

// The text cut to at most units UTF-16 units, for a field of fixed size:
// never between the two halves of a surrogate pair.
std::wstring cutAtCharacter(std::wstring text, std::size_t units);

} // namespace plat::win32
