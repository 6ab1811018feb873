#include "vcl/AccessKey.h"

#include <cctype>

namespace vcl {

namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

char AccessKey(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return Upper(caption[i + 1]);
        ++i; // "&&" is a plain '&'
    }
    return 0;
}

bool IsAccel(char key, const std::string& caption) {
    const char marked = AccessKey(caption);
    return marked != 0 && marked == Upper(key);
}

} // namespace vcl
