/*
 * Identifies files by their device and inode number, looked up by path, by a name in a held
 * folder, or by an open descriptor. Each lookup gives nullopt when the path or name is empty or
 * the system call fails.
 */
#include "platform/FileIdentity.h"

#include "platform/posix/FolderSystem.h"
#include "platform/posix/OpenFileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace tavolin {
namespace {

FileIdentity IdentityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// look is lstat or stat: whether a symbolic link at path is followed.
std::optional<FileIdentity> IdentifyBy(int (*look)(const char*, struct stat*), const std::string& path)
{
    struct stat info {};
    // An empty path gives none without a call to the system.
    if (path.empty() || look(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

}  // namespace

// lstat gives the identity of a link itself, not of its target.
std::optional<FileIdentity> IdentifyFile(const std::string& path) { return IdentifyBy(::lstat, path); }

std::optional<FileIdentity> IdentifyLinkTarget(const std::string& path) { return IdentifyBy(::stat, path); }

std::optional<std::uint64_t> FileSize(const std::string& path)
{
    struct stat info {};
    // stat follows links, so the size is the target's.
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<FileIdentity> IdentifyFileIn(const Folder& folder, const std::string& path)
{
    // Only the name is looked up; the folder's descriptor stands for the folder part, so
    // "out/a.txt" is "a.txt" in folder.
    return IdentifyEntry(folder.Held().fd, SplitPath(path).name);
}

std::optional<FileIdentity> IdentifyEntry(int folder, const std::string& name)
{
    struct stat info {};
    if (name.empty() || ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

std::optional<FileIdentity> IdentifyFolder(const Folder& folder) { return IdentifyOpenFile(folder.Held().fd); }

std::optional<FileIdentity> IdentifyOpenFile(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

}  // namespace tavolin
