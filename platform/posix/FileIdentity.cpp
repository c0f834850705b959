#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace tavolin {
namespace {

FileIdentity IdentityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

std::optional<FileIdentity> IdentifyOpenFile(std::intptr_t handle)
{
    struct stat info {};
    if (::fstat(static_cast<int>(handle), &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

}  // namespace tavolin
