#include "platform/TextEncoding.h"

namespace tavolin {

// The page is UTF-8 throughout, and so are the names of the files it is given.
std::string InCodePage(std::string_view utf8, CodePage) { return std::string(utf8); }

}  // namespace tavolin
