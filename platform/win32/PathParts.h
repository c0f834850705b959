#pragma once
// Where a Windows path's last part starts.
#include <string_view>

namespace tavolin::win32 {

// After the last "\" or "/"; after "C:" in "C:name", which is relative to that drive's folder.
inline std::size_t NameStart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos)
        return slash + 1;
    return (path.size() >= 2 && path[1] == ':') ? 2 : 0;
}

}  // namespace tavolin::win32
