#pragma once
// The folder as POSIX holds it: a descriptor that every name of the run is relative to.
#include "platform/Folder.h"

#include <string>

namespace tavolin {

struct Folder::System {
    int fd = -1;  // O_PATH: it reads nothing, so a folder one may search but not list still works
};

// The last part of path, the name it has in its folder.
std::string NameInFolder(const std::string& path);

}  // namespace tavolin
