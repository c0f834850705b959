#pragma once
// The code page the paths' bytes are in, and so every line that holds them.
namespace tavolin {

enum class CodePage {
    Utf8,
    Cp932,
    Ascii,   // the C and POSIX locales': every byte of 0x80 and above is no character
    Locale,  // any other locale's character set, which the C library knows
};

// The name the C library's iconv and Qt both know CP932 by.
inline constexpr char kCp932Name[] = "CP932";

// A CP932 double-byte character is a lead byte, then a trail byte; only these may
// follow a lead byte, so "/", "." and ":" never can, while "\" and letters can.
constexpr bool IsCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
constexpr bool IsCp932TrailByte(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC); }

// The code page of the process's LC_CTYPE locale (CP932 for a Shift-JIS locale):
// asked once at start-up, after setlocale, and passed down from there. Locale stands
// for the locale the process has, so the process keeps it for as long as it runs.
CodePage SystemCodePage();

}  // namespace tavolin
