#include "platform/posix/EarlierOutput.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavolin {
namespace {

// What stands at name itself: a link there is not followed.
bool EntryAt(int folder, const std::string& name, struct stat& info)
{
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool RegularFileAt(int folder, const std::string& name, struct stat& info)
{
    return EntryAt(folder, name, info) && S_ISREG(info.st_mode);
}

// Who may not give a file away may still give it one of their groups.
bool GiveOwner(int fd, const struct stat& info)
{
    return ::fchown(fd, info.st_uid, info.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) == 0;
}

// A copy's result: a file system without ACLs or attributes has none to lose.
bool Copied(int result) { return result == 0 || errno == ENOTSUP || errno == EOPNOTSUPP; }

// The ACL and the attributes, read from the earlier file itself, opened without following a link.
bool CopyAclAndAttributes(int folder, const std::string& name, int fd)
{
    const int earlier = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (earlier < 0)
        return false;
    const bool copied = Copied(::perm_copy_fd(name.c_str(), earlier, name.c_str(), fd, nullptr)) &&
                        Copied(::attr_copy_fd(name.c_str(), earlier, name.c_str(), fd, nullptr, nullptr));
    ::close(earlier);
    return copied;
}

}  // namespace

bool IsMarkedReadOnly(int folder, const std::string& name)
{
    struct stat info {};
    return RegularFileAt(folder, name, info) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool FolderIsAppendOnly(int folder)
{
    // The flags are asked of a descriptor that reads: the run's own opens no file.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    // A file system without these flags (ENOTTY) has no append-only folders either.
    const bool appendOnly = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    if (fd >= 0)
        ::close(fd);
    return appendOnly;
}

bool IsAnotherUsersInAStickyFolder(int folder, const std::string& name)
{
    struct stat folderInfo {};
    struct stat info {};
    if (::fstat(folder, &folderInfo) != 0 || (folderInfo.st_mode & S_ISVTX) == 0 || !EntryAt(folder, name, info))
        return false;
    return info.st_uid != ::geteuid() && info.st_uid != folderInfo.st_uid;
}

bool TakeOverAttributes(int folder, const std::string& name, int fd)
{
    struct stat info {};
    if (!RegularFileAt(folder, name, info))
        return true;
    // The owner first: a change of owner clears the set-user-ID bits the mode then gives back.
    GiveOwner(fd, info);
    return ::fchmod(fd, info.st_mode & 07777) == 0 && CopyAclAndAttributes(folder, name, fd);
}

}  // namespace tavolin
