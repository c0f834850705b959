#pragma once
// A path resolved as Windows resolves it before it opens anything.
#include <cstddef>
#include <optional>
#include <string>

namespace tavolin::win32 {

struct ResolvedPath {
    std::wstring full;
    std::size_t nameStart;  // where its last part starts; npos when it ends with a separator
};

// What GetFullPathNameW makes of path, taken as it is; nothing when it makes nothing.
std::optional<ResolvedPath> ResolvePath(const std::wstring& path);

// The full form of path, trailing dots and spaces of its last part dropped as
// Windows drops them; the \\?\ form when it is long. Empty when it has none.
std::wstring FullPath(const std::string& path);

}  // namespace tavolin::win32
