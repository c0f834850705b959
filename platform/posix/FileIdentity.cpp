#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace tavolin {

std::optional<FileIdentity> IdentifyFile(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace tavolin
