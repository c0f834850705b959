#pragma once
// Which file a path names, so that two paths can be told to be one file
// whatever their spelling (case, "./", links).
#include <cstdint>
#include <optional>
#include <string>

namespace tavolin {

struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t File = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file the name itself is: a symbolic link at path is not followed, for a
// link is all that replacing the name replaces. Empty when nothing exists at path.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// The file that opening path to read it reaches: a symbolic link is followed, as the
// input's open follows it. Empty when nothing is reached.
std::optional<FileIdentity> IdentifyLinkTarget(const std::string& path);

}  // namespace tavolin
