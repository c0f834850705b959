#include "platform/Folder.h"

#include "platform/posix/FolderSystem.h"

#include <fcntl.h>
#include <unistd.h>

namespace tavolin {

PathParts SplitPath(const std::string& path)
{
    // When there is no "/", npos + 1 wraps to 0. "a.txt" gives "." and "a.txt"; "d/a.txt" gives
    // "d/" and "a.txt".
    const std::size_t nameStart = path.rfind('/') + 1;
    return {nameStart == 0 ? std::string(".") : path.substr(0, nameStart), path.substr(nameStart)};
}

Folder::Folder(const std::string& path) : system_(std::make_unique<System>())
{
    // A failed open leaves fd at -1.
    system_->fd = ::open(SplitPath(path).folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

Folder::Folder(std::unique_ptr<System> held) : system_(std::move(held)) {}

Folder::~Folder()
{
    if (system_->fd >= 0)
        ::close(system_->fd);
}

}  // namespace tavolin
