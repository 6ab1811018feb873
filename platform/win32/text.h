// Text between the seam's UTF-8 and the system's own UTF-16, for the few
// calls that must keep characters the ANSI code page lacks.
#pragma once

#include <string>

namespace plat::win32 {

std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& text);

} // namespace plat::win32
