/*
 * Copies the text and moves only the bytes A to Z down to lowercase.
 */
#include "platform/AsciiCase.h"

namespace tavolin {

std::string LowerCaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

}  // namespace tavolin
