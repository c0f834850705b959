#include "platform/PathText.h"

namespace tavolin {
namespace {

// "/" joins the platform's own separator to the Windows ones the paths may carry.
constexpr std::string_view kExtensionDelimiters = ".\\:/";

// Whether the two bytes at path[i] are one double-byte character of the code page.
bool IsDoubleByte(std::string_view path, std::size_t i, CodePage codePage)
{
    return codePage == CodePage::Cp932 && i + 1 < path.size() && IsCp932LeadByte(static_cast<unsigned char>(path[i])) &&
           IsCp932TrailByte(static_cast<unsigned char>(path[i + 1]));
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
        if (IsDoubleByte(path, i, codePage))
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
