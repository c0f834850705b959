#pragma once
// A path resolved as Windows resolves it before it opens anything.
#include <string>

namespace tavolin::win32 {

// The full form of path, trailing dots and spaces of its last part dropped as
// Windows drops them; the \\?\ form when it is long. Empty when it has none.
std::wstring FullPath(const std::string& path);

}  // namespace tavolin::win32
