#include "platform/posix/EarlierOutput.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavolin {
namespace {

bool RegularFileAt(const std::string& path, struct stat& info)
{
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Who may not give a file away may still give it one of their groups.
bool GiveOwner(int fd, const struct stat& info)
{
    return ::fchown(fd, info.st_uid, info.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) == 0;
}

}  // namespace

bool IsMarkedReadOnly(const std::string& path)
{
    struct stat info {};
    return RegularFileAt(path, info) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool FolderIsAppendOnly(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    // A file system without these flags (ENOTTY) has no append-only folders either.
    const bool appendOnly = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    if (fd >= 0)
        ::close(fd);
    return appendOnly;
}

bool TakeOverAttributes(const std::string& path, int fd)
{
    struct stat info {};
    if (!RegularFileAt(path, info))
        return true;
    // The owner first: a change of owner clears the set-user-ID bits the mode then gives back.
    GiveOwner(fd, info);
    if (::fchmod(fd, info.st_mode & 07777) != 0)
        return false;
    // The ACL and the attributes are read from the file itself; one its runner cannot
    // read keeps only the bits and owner above.
    const int earlier = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (earlier < 0)
        return true;
    ::perm_copy_fd(path.c_str(), earlier, path.c_str(), fd, nullptr);
    ::attr_copy_fd(path.c_str(), earlier, path.c_str(), fd, nullptr, nullptr);
    ::close(earlier);
    return true;
}

}  // namespace tavolin
