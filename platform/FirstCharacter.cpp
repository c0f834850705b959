#include "platform/FirstCharacter.h"

namespace tavolin {
namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// A well-formed UTF-8 character, or its first byte as none.
Character Utf8Character(std::string_view text)
{
    const auto at = [&](std::size_t i) -> unsigned char {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return {1, lead};
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, kNoCharacter};
    }
    if (!InRange(at(1), low, high))
        return {1, kNoCharacter};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!InRange(at(i), 0x80, 0xBF))
            return {1, kNoCharacter};
        code = (code << 6) | (at(i) & 0x3F);
    }
    return {length, code};
}

}  // namespace

Character FirstCharacter(std::string_view text, CodePage codePage)
{
    if (codePage == CodePage::Utf8)
        return Utf8Character(text);
    // Every character set a locale may have starts its characters of several bytes at 0x80 or above.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80 || codePage == CodePage::Ascii)
        return {1, lead < 0x80 ? lead : kNoCharacter};
    return LocaleCharacter(text, codePage);
}

}  // namespace tavolin
