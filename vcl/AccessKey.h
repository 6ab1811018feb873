// Access keys: the letter after a single '&' in a caption, which the user
// types with Alt to choose the control or the menu item; "&&" is a plain
// '&'. Read here once for the whole library and its backends.
#pragma once

#include <string>

namespace vcl {

// The caption's access key, upper-cased; 0 when none is marked.
char AccessKey(const std::string& caption);
// Whether key is the caption's access key (in any case).
bool IsAccel(char key, const std::string& caption);

} // namespace vcl
