#pragma once
// Symbolic links to folders, made and recognised alike on Linux and under Wine.
#include <filesystem>
#include <string>

namespace tavolin::test {

// A symbolic link at link (a path with "/" between names) to the folder target, as written.
// Under Wine, a Unix symbolic link, which Wine lists as a reparse point: Wine's
// CreateSymbolicLinkW says it made a link and makes nothing, and it makes no junction
// (FSCTL_SET_REPARSE_POINT fails with ERROR_NOT_SUPPORTED).
void LinkFolder(const std::string& target, const std::string& link);

// A symbolic link (on Windows, any reparse point), seen as itself.
bool IsLink(const std::filesystem::path& path);

}  // namespace tavolin::test
