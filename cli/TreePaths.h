#pragma once
// Paths of a call's tree as the system writes them: its separator, a path's last part, and the
// folder a folder argument's outputs go to below a target.
#include <string>
#include <string_view>

namespace tavolin {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// After the last separator (on Windows "\", "/", or the ":" of "C:name").
std::string LastPart(std::string_view path);

// Up to the last part: the folder with its separator, or empty for a bare name.
std::string FolderPart(std::string_view path);

// The folder that a folder argument's outputs go to below a target, as cp -r names its copy: the
// argument's last part, trailing separators aside; empty for one that names no folder of its own
// (".", "..", a root), whose files go to the target itself.
std::string TreeFolderName(std::string_view argument);

// folder joined with name by one separator.
std::string Joined(const std::string& folder, const std::string& name);

}  // namespace tavolin
