#include "platform/Format.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace tavolin {

std::string Format(const char* format, ...)
{
    // A short text is made in one pass; a longer one is measured by it, then made again.
    std::array<char, 128> shortText;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(shortText.data(), shortText.size(), format, args);
    va_end(args);
    std::string text;
    if (length > 0 && static_cast<std::size_t>(length) < shortText.size()) {
        text.assign(shortText.data(), static_cast<std::size_t>(length));
    } else if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

}  // namespace tavolin
