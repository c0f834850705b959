#include "cli/ConsoleText.h"

#include "platform/FirstCharacter.h"

#include <algorithm>

namespace tavolin {
namespace {

// C0, DEL, C1, and the line and paragraph separators, which break a line as a newline does.
bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

void AppendEscape(std::string& shown, unsigned char byte)
{
    constexpr char kNamed[] = "abtnvfr";  // the escapes of 0x07 to 0x0D
    if (byte >= 0x07 && byte <= 0x0D) {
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
        // Printable ASCII is itself in every code page: taken in one piece.
        const auto plain = std::find_if(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c > 0x7E; });
        shown.append(text.begin(), plain);
        text.remove_prefix(static_cast<std::size_t>(plain - text.begin()));
        if (text.empty())
            break;
        const Character character = FirstCharacter(text, codePage);
        const std::string_view bytes = text.substr(0, character.length);
        if (character.code == kNoCharacter || IsControl(character.code)) {
            for (const char byte : bytes)
                AppendEscape(shown, static_cast<unsigned char>(byte));
        } else {
            shown += bytes;
        }
        text.remove_prefix(bytes.size());
    }
    return shown;
}

}  // namespace tavolin
