#include "platform/InputFile.h"

#include "platform/PlatformError.h"
#include "platform/posix/FolderSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavolin {
namespace {

ChangeStamp StampOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec,
            info.st_ctim.tv_nsec};
}

}  // namespace

InputFile::InputFile(const std::string& path) : path_(path), folder_(path)
{
    // O_NONBLOCK: a named pipe put at the path must not hold the run waiting for a writer.
    const std::string name = NameInFolder(path);
    const int fd = name.empty() ? -1 : ::openat(folder_.Held().fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw PlatformError(ErrorKind::Open, path);
    }
    handle_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
    opened_ = StampOf(info);
}

void InputFile::CheckUnchanged()
{
    struct stat info {};
    if (::fstat(static_cast<int>(handle_), &info) != 0 || !(StampOf(info) == opened_))
        throw PlatformError(ErrorKind::Read, path_);
}

InputFile::~InputFile() { ::close(static_cast<int>(handle_)); }

std::size_t InputFile::ReadSome(std::uint64_t pos, std::uint8_t* dst, std::size_t n)
{
    ssize_t got = 0;
    do
        got = ::pread(static_cast<int>(handle_), dst, n, static_cast<off_t>(pos));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        throw PlatformError(ErrorKind::Read, path_);
    return static_cast<std::size_t>(got);
}

}  // namespace tavolin
