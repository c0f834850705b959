#include "platform/posix/EarlierOutput.h"

#include "platform/posix/FolderSystem.h"
#include "platform/posix/OpenFileIdentity.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavolin {
namespace {

// What the earlier output is now; false when there was none.
bool Examine(const EarlierOutput& earlier, struct stat& info)
{
    return earlier.Held().fd >= 0 && ::fstat(earlier.Held().fd, &info) == 0;
}

bool RegularFile(const EarlierOutput& earlier, struct stat& info) { return Examine(earlier, info) && S_ISREG(info.st_mode); }

// Who may not give a file away may still give it one of their groups.
bool GiveOwner(int fd, const struct stat& info)
{
    return ::fchown(fd, info.st_uid, info.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) == 0;
}

// A copy's result: a file system without ACLs or attributes has none to lose.
bool Copied(int result) { return result == 0 || errno == ENOTSUP || errno == EOPNOTSUPP; }

// The ACL and the attributes, read from the earlier output itself: a descriptor that reads is
// opened through the one held, which reaches that file whatever its name holds now.
bool CopyAclAndAttributes(const EarlierOutput& earlier, int fd)
{
    const std::string self = "/proc/self/fd/" + std::to_string(earlier.Held().fd);
    const int reading = ::open(self.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (reading < 0)
        return false;
    const bool copied = Copied(::perm_copy_fd(self.c_str(), reading, self.c_str(), fd, nullptr)) &&
                        Copied(::attr_copy_fd(self.c_str(), reading, self.c_str(), fd, nullptr, nullptr));
    ::close(reading);
    return copied;
}

// renameat2's flag failed for want of it in the file system or the kernel, not for the names.
bool FlagUnsupported() { return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP; }

// Swaps the two names, so that the earlier output stands at temporary; checks that it is
// the file examined, or swaps back. A file system without the swap keeps the older way:
// the name is checked just before an ordinary rename, which leaves that instant open.
bool ExchangeWithEarlier(int folder, std::string& temporary, const std::string& name, const EarlierOutput& earlier)
{
    if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_EXCHANGE) != 0) {
        // The earlier output's owner removed it meanwhile: the name is taken only while still free.
        if (errno == ENOENT)
            return ::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0;
        return FlagUnsupported() && IdentifyEntry(folder, name) == earlier.Identity() &&
               ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
    }
    if (IdentifyEntry(folder, temporary) == earlier.Identity()) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return true;
    }
    // Another file was put at the name meanwhile: it gets its name back, untouched.
    if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_EXCHANGE) != 0)
        temporary.clear();  // it stands at temporary now, which is no longer the run's to remove
    return false;
}

}  // namespace

EarlierOutput::EarlierOutput(const Folder& folder, const std::string& path) : system_(std::make_unique<System>())
{
    const std::string name = SplitPath(path).name;
    if (!name.empty())
        system_->fd = ::openat(folder.Held().fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (system_->fd >= 0)
        identity_ = IdentifyOpenFile(system_->fd);
}

EarlierOutput::~EarlierOutput()
{
    if (system_->fd >= 0)
        ::close(system_->fd);
}

bool IsMarkedReadOnly(const EarlierOutput& earlier)
{
    struct stat info {};
    return RegularFile(earlier, info) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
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

bool IsAnotherUsersInAStickyFolder(int folder, const EarlierOutput& earlier)
{
    struct stat folderInfo {};
    struct stat info {};
    if (!Examine(earlier, info) || ::fstat(folder, &folderInfo) != 0 || (folderInfo.st_mode & S_ISVTX) == 0)
        return false;
    return info.st_uid != ::geteuid() && info.st_uid != folderInfo.st_uid;
}

bool TakeOverAttributes(const EarlierOutput& earlier, int fd)
{
    struct stat info {};
    if (!RegularFile(earlier, info))
        return true;
    // The owner first: a change of owner clears the set-user-ID bits the mode then gives back.
    GiveOwner(fd, info);
    return ::fchmod(fd, info.st_mode & 07777) == 0 && CopyAclAndAttributes(earlier, fd);
}

NameTry ReplaceEarlierOutput(int folder, std::string& temporary, const std::string& name, const EarlierOutput& earlier)
{
    if (earlier.Identity())
        return ExchangeWithEarlier(folder, temporary, name, earlier) ? NameTry::Made : NameTry::Failed;
    if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
        return NameTry::Made;
    if (errno == EEXIST)
        return NameTry::Taken;
    if (!FlagUnsupported())
        return NameTry::Failed;
    // Without the flag (NFS, a FUSE file system without it), a second link takes the name
    // only while it is free, and the temporary one goes.
    if (::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) == 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return NameTry::Made;
    }
    if (errno == EEXIST)
        return NameTry::Taken;
    // Nor links: the name is checked just before an ordinary rename, which leaves that instant open.
    if (IdentifyEntry(folder, name))
        return NameTry::Taken;
    return ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0 ? NameTry::Made : NameTry::Failed;
}

}  // namespace tavolin
