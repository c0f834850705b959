/*
 * Splits and joins paths by the platform's separators. NameStart finds where the last part begins,
 * which LastPart and FolderPart cut on. TreeFolderName trims trailing separators first, and Joined
 * adds a separator only when one is needed.
 */
#include "cli/TreePaths.h"

namespace tavolin {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/";
#else
constexpr std::string_view kSeparators = "/";
#endif

std::size_t NameStart(std::string_view path)
{
    const std::size_t separator = path.find_last_of(kSeparators);
    if (separator != std::string_view::npos)
        return separator + 1;
#ifdef _WIN32
    // A drive prefix without a separator, as in "C:song.wma", starts the name after the colon.
    if (path.size() >= 2 && path[1] == ':')
        return 2;
#endif
    return 0;
}

}  // namespace

std::string LastPart(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string FolderPart(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string TreeFolderName(std::string_view argument)
{
    const std::size_t end = argument.find_last_not_of(kSeparators);
    // "music/albums//" gives "albums"; an argument made only of separators gives empty.
    const std::string name = end == std::string_view::npos ? std::string() : LastPart(argument.substr(0, end + 1));
    return name == "." || name == ".." ? std::string() : name;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    // "out/" and "a.wav" give "out/a.wav", with no doubled separator.
    if (folder.empty() || kSeparators.find(folder.back()) != std::string_view::npos)
        return folder + name;
    return folder + kSeparator + name;
}

}  // namespace tavolin
