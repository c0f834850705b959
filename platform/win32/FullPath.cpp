#include "platform/win32/FullPath.h"

#include "platform/win32/WideText.h"

#include <windows.h>

namespace tavolin::win32 {

// A size asked first, then the path: another thread changing the current folder
// between the two calls makes the second one fail rather than cut the path.
std::optional<ResolvedPath> ResolvePath(const std::wstring& path)
{
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return std::nullopt;
    std::wstring full(needed, L'\0');
    wchar_t* namePart = nullptr;
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), &namePart);
    if (length == 0 || length >= needed)
        return std::nullopt;
    const std::size_t nameStart = namePart == nullptr ? std::wstring::npos : static_cast<std::size_t>(namePart - full.data());
    full.resize(length);
    return ResolvedPath{std::move(full), nameStart};
}

std::wstring FullPath(const std::string& path)
{
    const std::optional<ResolvedPath> resolved = ResolvePath(SystemPath(path));
    return resolved ? resolved->full : std::wstring();
}

}  // namespace tavolin::win32
