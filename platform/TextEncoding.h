#pragma once
// The program's own texts are written in UTF-8; a line that also holds path bytes
// must be in the paths' code page throughout, so the fixed texts are converted.
#include "platform/CodePage.h"

#include <string>
#include <string_view>

namespace tavolin {

// utf8 in the code page, each character it lacks a "?" (Japanese under ISO-8859-1 or
// the C locale); as it is for UTF-8.
std::string InCodePage(std::string_view utf8, CodePage codePage);

}  // namespace tavolin
