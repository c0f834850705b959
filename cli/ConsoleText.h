#pragma once
// Text from outside the program (paths, the codec name, log lines, messages that
// carry them) made safe for a console, which would obey its control characters.
#include "platform/CodePage.h"

#include <string>
#include <string_view>

namespace tavolin {

// text decoded in codePage, each control character (C0, DEL, C1, U+2028 and U+2029) and
// each byte that is no character there shown as an escape: \a \b \t \n \v \f \r, or else
// \xHH for each of its bytes. Every other character, Japanese included, is kept as it is.
std::string ConsoleText(std::string_view text, CodePage codePage);

}  // namespace tavolin
