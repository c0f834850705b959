#pragma once
// Which file a path names, so that two paths can be told to be one file
// whatever their spelling (case, "./", links).
#include "platform/Folder.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tavolin {

struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t File = 0;
    bool operator==(const FileIdentity&) const = default;
    auto operator<=>(const FileIdentity&) const = default;  // for sets of them
};

// The file the name itself is: a symbolic link at path is not followed, for a
// link is all that replacing the name replaces. Empty when nothing exists at path.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// The same for the file that path's name is in folder, which holds path.
std::optional<FileIdentity> IdentifyFileIn(const Folder& folder, const std::string& path);

// The folder itself, held open.
std::optional<FileIdentity> IdentifyFolder(const Folder& folder);

// The file that opening path to read it reaches: a symbolic link is followed, as the
// input's open follows it. Empty when nothing is reached.
std::optional<FileIdentity> IdentifyLinkTarget(const std::string& path);

// The size of the file that opening path reaches; empty when nothing is reached.
std::optional<std::uint64_t> FileSize(const std::string& path);

}  // namespace tavolin
