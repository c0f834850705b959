#pragma once
// The folder as POSIX holds it: a descriptor that every name of the run is relative to.
#include "platform/Folder.h"

#include <string>

namespace tavolin {

struct Folder::System {
    int fd = -1;  // O_PATH: it reads nothing, so a folder one may search but not list still works
    // The longest name its file system takes, asked once for all the outputs made in it (0: not yet).
    mutable long nameMax = 0;
};

// A path split at its last "/": the folder ("." for a bare name) and the last part,
// the name it has in that folder.
struct PathParts {
    std::string folder;
    std::string name;
};
PathParts SplitPath(const std::string& path);

}  // namespace tavolin
