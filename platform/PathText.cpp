#include "platform/PathText.h"

namespace tavolin {
namespace {

// "/" joins the platform's own separator to the Windows ones the paths may carry.
constexpr std::string_view kExtensionDelimiters = ".\\:/";

bool IsLeadByte(unsigned char byte, CodePage codePage)
{
    return codePage == CodePage::Cp932 && ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC));
}

// Only these may follow a lead byte; "/", "." and ":" never can, so they always delimit.
bool IsTrailByte(unsigned char byte, CodePage codePage)
{
    return codePage == CodePage::Cp932 && ((byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC));
}

std::size_t ExtensionStart(std::string_view path, CodePage codePage)
{
    const std::size_t i = LastDelimiter(path, kExtensionDelimiters, codePage);
    return (i != std::string_view::npos && path[i] == '.') ? i : path.size();
}

}  // namespace

std::size_t LastDelimiter(std::string_view path, std::string_view delimiters, CodePage codePage)
{
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (IsLeadByte(byte, codePage) && i + 1 < path.size() && IsTrailByte(static_cast<unsigned char>(path[i + 1]), codePage))
            ++i;  // its trail byte may look like "\" but is part of the character
        else if (delimiters.find(path[i]) != std::string_view::npos)
            last = i;
    }
    return last;
}

std::string ExtractFileExt(std::string_view path, CodePage codePage)
{
    return std::string(path.substr(ExtensionStart(path, codePage)));
}

std::string ChangeFileExt(std::string_view path, std::string_view newExt, CodePage codePage)
{
    std::string result(path.substr(0, ExtensionStart(path, codePage)));
    result += newExt;
    return result;
}

}  // namespace tavolin
