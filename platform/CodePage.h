#pragma once
// The code page the paths' bytes are in, and so every line that holds them.
namespace tavolin {

enum class CodePage { Utf8, Cp932 };

// The code page of the process's LC_CTYPE locale (CP932 for a Shift-JIS locale):
// asked once at start-up, after setlocale, and passed down from there.
CodePage SystemCodePage();

}  // namespace tavolin
