#include "cli/ConsoleText.h"

#include <cstddef>

namespace tavolin {
namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The length of the well-formed UTF-8 character at text's start, 0 when it is not one.
std::size_t Utf8Length(std::string_view text)
{
    const auto at = [&](std::size_t i) -> unsigned char {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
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
        return 0;
    }
    if (!InRange(at(1), low, high))
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!InRange(at(i), 0x80, 0xBF))
            return 0;
    return length;
}

// The length of the CP932 character at text's start, 0 when it is not one: a lead
// byte and a trail byte (which may be "\" or a letter), or a single byte.
std::size_t Cp932Length(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80 || InRange(lead, 0xA1, 0xDF))
        return 1;
    return IsCp932LeadByte(lead) && text.size() >= 2 && IsCp932TrailByte(static_cast<unsigned char>(text[1])) ? 2 : 0;
}

// C0, DEL, and C1 (U+0080 to U+009F, which UTF-8 writes as C2 80 to C2 9F).
bool IsControl(std::string_view character)
{
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return first < 0x20 || first == 0x7F;
    return character.size() == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

void AppendEscape(std::string& shown, unsigned char byte)
{
    constexpr char kNamed[] = "abtnvfr";  // the escapes of 0x07 to 0x0D
    if (InRange(byte, 0x07, 0x0D)) {
        shown += '\\';
        shown += kNamed[byte - 0x07];
        return;
    }
    constexpr char kDigits[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kDigits[byte >> 4];
    shown += kDigits[byte & 0x0F];
}

}  // namespace

std::string ConsoleText(std::string_view text, CodePage codePage)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = codePage == CodePage::Cp932 ? Cp932Length(text) : Utf8Length(text);
        const std::string_view character = text.substr(0, length == 0 ? 1 : length);
        if (length == 0 || IsControl(character)) {
            for (const char byte : character)
                AppendEscape(shown, static_cast<unsigned char>(byte));
        } else {
            shown += character;
        }
        text.remove_prefix(character.size());
    }
    return shown;
}

}  // namespace tavolin
