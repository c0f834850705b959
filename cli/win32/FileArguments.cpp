#include "cli/win32/FileArguments.h"

#include "platform/win32/FullPath.h"
#include "platform/win32/PathParts.h"
#include "platform/win32/WideText.h"

#include <algorithm>
#include <windows.h>

namespace tavolin::win32 {
namespace {

std::wstring Upper(std::wstring text)
{
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// "*" any run of characters, "?" any one; both upper-cased already.
bool Matches(std::wstring_view pattern, std::wstring_view name)
{
    std::size_t p = 0, n = 0, starAt = std::wstring_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            starName = n;
        } else if (starAt != std::wstring_view::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of(L'*', p) == std::wstring_view::npos;
}

// The files of folder (an argument's part before its last) whose names match pattern.
std::vector<std::wstring> MatchingNames(const std::string& folder, const std::wstring& pattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(SystemPath(folder + "*").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && Matches(pattern, Upper(found.cFileName)))
            names.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The order of the upper-cased names, in which NTFS keeps a folder.
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return Upper(a) < Upper(b); });
    return names;
}

// The argument with its last part as GetFullPathNameW resolves it, where that only drops its end.
std::string ResolvedName(const std::string& argument)
{
    if (argument.starts_with("\\\\?\\"))
        return argument;  // the form that names a file exactly as written
    const std::optional<ResolvedPath> full = ResolvePath(Widen(argument));
    if (!full || full->nameStart == std::wstring::npos)
        return argument;
    const std::wstring name = Widen(std::string_view(argument).substr(NameStart(argument)));
    const std::wstring resolved = full->full.substr(full->nameStart);
    const bool onlyEndDropped = resolved.size() < name.size() && name.starts_with(resolved) &&
                                name.find_first_not_of(L". ", resolved.size()) == std::wstring::npos;
    return onlyEndDropped ? argument.substr(0, NameStart(argument)) + Narrow(resolved) : argument;
}

}  // namespace

std::vector<std::string> ExpandFileArgument(const std::string& argument)
{
    const std::size_t nameStart = NameStart(argument);
    const std::string name = argument.substr(nameStart);
    if (name.find_first_of("*?") == std::string::npos)
        return {ResolvedName(argument)};
    const std::string folder = argument.substr(0, nameStart);
    std::vector<std::string> files;
    for (const std::wstring& match : MatchingNames(folder, Upper(Widen(name))))
        files.push_back(folder + Narrow(match));
    if (files.empty())
        files.push_back(argument);
    return files;
}

}  // namespace tavolin::win32
