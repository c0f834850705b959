#pragma once
// Text read one character at a time in a code page, as a console must read it to know
// which of its bytes are controls and which are no character at all.
#include "platform/CodePage.h"

#include <cstddef>
#include <string_view>

namespace tavolin {

inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

struct Character {
    std::size_t length;  // in bytes, at least 1
    char32_t code;       // the Unicode code point, or kNoCharacter for bytes that are none
};

// The character at the start of text, which is not empty: UTF-8 by its rules; in the
// C locale's ASCII every byte of 0x80 and above is none; CP932 and any other locale's
// character set by the system's tables (LocaleCharacter).
Character FirstCharacter(std::string_view text, CodePage codePage);

// Each OS's own: the character at text's start, whose first byte is 0x80 or above, in CP932
// or in the locale's character set (CodePage::Locale). In a single-byte character set 0x80
// to 0x9F are the C1 controls U+0080 to U+009F, as terminals take them, whatever it maps them to.
Character LocaleCharacter(std::string_view text, CodePage codePage);

}  // namespace tavolin
