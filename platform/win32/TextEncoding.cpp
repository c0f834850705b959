#include "platform/TextEncoding.h"

namespace tavolin {

// Paths are UTF-8 inside the program on Windows, whatever the ANSI code page, and so is every text.
std::string InCodePage(std::string_view utf8, CodePage) { return std::string(utf8); }

}  // namespace tavolin
