#include "platform/win32/WideText.h"

#include "platform/win32/FullPath.h"

#include <windows.h>

namespace tavolin::win32 {
namespace {

// Below this a path works in every API, folders' 12-character reserve included.
constexpr std::size_t kShortPathLimit = MAX_PATH - 12;

}  // namespace

std::wstring Widen(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    std::string utf8(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::wstring SystemPath(const std::string& utf8Path)
{
    std::wstring path = Widen(utf8Path);
    if (path.size() < kShortPathLimit || path.starts_with(L"\\\\?\\"))
        return path;
    // The \\?\ form takes the path as it is, so it must be full and use "\" only.
    const std::optional<ResolvedPath> resolved = ResolvePath(path);
    if (!resolved)
        return path;
    if (resolved->full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + resolved->full.substr(2);
    return L"\\\\?\\" + resolved->full;
}

}  // namespace tavolin::win32
