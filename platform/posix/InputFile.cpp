#include "platform/InputFile.h"

#include "platform/PlatformError.h"
#include "platform/posix/FolderSystem.h"
#include "platform/posix/OpenFileIdentity.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavolin {
namespace {

// What the system says of a file that any write to it moves.
struct ChangeStamp {
    std::uint64_t Size = 0;
    std::int64_t ModifiedSeconds = 0, ModifiedNanoseconds = 0;
    std::int64_t ChangedSeconds = 0, ChangedNanoseconds = 0;
    bool operator==(const ChangeStamp&) const = default;
};

ChangeStamp StampOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec,
            info.st_ctim.tv_nsec};
}

}  // namespace

struct InputFile::System {
    int fd = -1;
    ChangeStamp opened;  // where others may write the file (a POSIX lock is only advisory)
};

InputFile::InputFile(const std::string& path, std::shared_ptr<const Folder> folder, bool walked)
    : path_(path), folder_(std::move(folder)), system_(std::make_unique<System>())
{
    // O_NONBLOCK: a named pipe put at the path must not hold the run waiting for a writer.
    const std::string name = SplitPath(path_).name;
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (walked ? O_NOFOLLOW : 0);
    const int fd = name.empty() || !folder_ ? -1 : ::openat(folder_->Held().fd, name.c_str(), flags);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw PlatformError(ErrorKind::Open, path_);
    }
    system_->fd = fd;
    system_->opened = StampOf(info);
    size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() { ::close(system_->fd); }

std::optional<FileIdentity> InputFile::Identity() const { return IdentifyOpenFile(system_->fd); }

void InputFile::CheckUnchanged()
{
    struct stat info {};
    if (::fstat(system_->fd, &info) != 0 || !(StampOf(info) == system_->opened))
        throw PlatformError(ErrorKind::Read, path_);
}

std::size_t InputFile::ReadSome(std::uint64_t pos, std::uint8_t* dst, std::size_t n)
{
    ssize_t got = 0;
    do
        got = ::pread(system_->fd, dst, n, static_cast<off_t>(pos));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        throw PlatformError(ErrorKind::Read, path_);
    return static_cast<std::size_t>(got);
}

}  // namespace tavolin
