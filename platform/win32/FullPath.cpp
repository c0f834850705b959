#include "platform/win32/FullPath.h"

#include "platform/win32/WideText.h"

#include <windows.h>

namespace tavolin::win32 {

std::wstring FullPath(const std::string& path)
{
    const std::wstring system = SystemPath(path);
    const DWORD needed = GetFullPathNameW(system.c_str(), 0, nullptr, nullptr);
    std::wstring full(needed, L'\0');
    const DWORD length = needed == 0 ? 0 : GetFullPathNameW(system.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return {};
    full.resize(length);
    return full;
}

}  // namespace tavolin::win32
