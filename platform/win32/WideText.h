#pragma once
// Texts are UTF-8 inside the program and UTF-16 at the Win32 boundary.
#include <string>
#include <string_view>

namespace tavolin::win32 {

// Invalid sequences become U+FFFD either way.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A path as the W functions take it: the \\?\ form when it is long, so that
// paths past 260 characters open whatever the system's long-path setting.
std::wstring SystemPath(const std::string& utf8Path);

}  // namespace tavolin::win32
