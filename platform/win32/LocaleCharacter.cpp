#include "platform/FirstCharacter.h"

#include <windows.h>

namespace tavolin {

// Paths are UTF-8 on Windows, so only CP932 is ever asked for here: its pairs by Windows'
// own table, where a pair that the table does not assign is two bytes that are no character.
Character LocaleCharacter(std::string_view text, CodePage)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (!IsCp932LeadByte(lead) || text.size() < 2 || !IsCp932TrailByte(static_cast<unsigned char>(text[1])))
        return {1, lead >= 0xA1 && lead <= 0xDF ? static_cast<char32_t>(0xFF61 + lead - 0xA1) : kNoCharacter};
    wchar_t code[2] = {};
    const bool assigned = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), 2, code, 2) == 1;
    return {2, assigned ? static_cast<char32_t>(code[0]) : kNoCharacter};
}

}  // namespace tavolin
