#include "platform/OutputFile.h"

#include "platform/PlatformError.h"
#include "platform/TemporaryName.h"
#include "platform/TemporaryRemovals.h"
#include "platform/posix/EarlierOutput.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace tavolin {
namespace {

constexpr std::size_t kPiecesPerCall = 1024;         // what writev takes at once everywhere

// The folder part, "/" included; empty for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderToOpen(const std::string& path)
{
    const std::string folder = FolderOf(path);
    return folder.empty() ? std::string(".") : folder;
}

// Whether the folder's file system could hold a file of the path's last name.
bool NameCanExist(const std::string& path)
{
    const std::size_t nameLength = path.size() - FolderOf(path).size();
    long nameMax = ::pathconf(FolderToOpen(path).c_str(), _PC_NAME_MAX);
    if (nameMax < 0)
        nameMax = NAME_MAX;
    return nameLength > 0 && nameLength <= static_cast<std::size_t>(nameMax) && path.size() < PATH_MAX;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool AnythingAt(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// What a call that failed with errno, or succeeded, means for a fresh name.
NameTry Tried(bool made) { return made ? NameTry::Made : errno == EEXIST ? NameTry::Taken : NameTry::Failed; }

// Gives the unnamed file fd a name; linking through /proc needs no privilege, AT_EMPTY_PATH does.
bool LinkUnnamed(int fd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
           (errno != EEXIST && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0);
}

// Writes every byte the vectors hold; false when the disk refuses.
bool WriteAll(int fd, iovec* vectors, std::size_t count)
{
    std::size_t first = 0;
    while (first < count) {
        const ssize_t put = ::writev(fd, vectors + first, static_cast<int>(count - first));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // A short write leaves the rest, perhaps from inside a vector.
        auto done = static_cast<std::size_t>(put);
        while (first < count && done >= vectors[first].iov_len)
            done -= vectors[first++].iov_len;
        if (first < count) {
            vectors[first].iov_base = static_cast<std::uint8_t*>(vectors[first].iov_base) + done;
            vectors[first].iov_len -= done;
        }
    }
    return true;
}

// Registers the named temporary fd for removal on an interrupt; where that fails, as no
// destructor runs for a constructor that throws, closes and removes the file itself.
TemporaryRemoval* RemoveOnInterruptOrDiscard(int fd, const std::string& name)
{
    try {
        return RemoveOnInterrupt(name);
    } catch (...) {
        ::close(fd);
        ::unlink(name.c_str());
        throw;
    }
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path)
{
    if (path.empty() || IsFolder(path) || !NameCanExist(path) || IsMarkedReadOnly(path))
        throw PlatformError(ErrorKind::Create, path);
    // A folder that forbids replacing and removing names takes only a new name, and only
    // for an unnamed file: a named temporary could not be renamed nor removed there.
    const bool appendOnly = FolderIsAppendOnly(FolderToOpen(path));
    if (appendOnly && AnythingAt(path))
        throw PlatformError(ErrorKind::Create, path);
    // An unnamed file in the output's folder: a killed run leaves nothing at all.
    int fd = ::open(FolderToOpen(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0 && !appendOnly) {
        tempPath_ = MakeWithFreshName(FolderOf(path), [&](const std::string& name) {
            fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return Tried(fd >= 0);
        });
        if (fd >= 0)
            removal_ = RemoveOnInterruptOrDiscard(fd, tempPath_);
    }
    if (fd < 0)
        throw PlatformError(ErrorKind::Create, path);
    handle_ = fd;
}

OutputFile::~OutputFile()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
    ReleaseRemoval(removal_);
}

void OutputFile::WriteDirect(std::span<const std::span<const std::uint8_t>> pieces)
{
    std::vector<iovec> batch;
    batch.reserve(std::min(pieces.size(), kPiecesPerCall));
    std::size_t next = 0;
    while (next < pieces.size()) {
        batch.clear();
        for (; next < pieces.size() && batch.size() < kPiecesPerCall; ++next)
            if (!pieces[next].empty())
                batch.push_back({const_cast<std::uint8_t*>(pieces[next].data()), pieces[next].size()});
        if (!WriteAll(static_cast<int>(handle_), batch.data(), batch.size()))
            throw PlatformError(ErrorKind::Write, path_);
    }
}

void OutputFile::SeekToStart()
{
    if (::lseek(static_cast<int>(handle_), 0, SEEK_SET) != 0)
        throw PlatformError(ErrorKind::Write, path_);
}

void OutputFile::Commit()
{
    Flush();
    const int fd = static_cast<int>(handle_);
    // Where nothing stands at the final path, the unnamed file takes the name itself: a link
    // never replaces a name, and nothing but the finished output is ever seen.
    if (tempPath_.empty() && LinkUnnamed(fd, path_)) {
        handle_ = -1;
        if (::close(fd) == 0)
            return;
        ::unlink(path_.c_str());
        throw PlatformError(ErrorKind::Write, path_);
    }
    // An earlier output stands there (perhaps one that appeared meanwhile): the new file takes
    // its attributes and replaces it by a rename, which a folder that is append-only refuses.
    if (tempPath_.empty() && (errno != EEXIST || FolderIsAppendOnly(FolderToOpen(path_))))
        throw PlatformError(ErrorKind::Create, path_);
    if (!TakeOverAttributes(path_, fd))
        throw PlatformError(ErrorKind::Create, path_);
    // The unnamed file gets a fresh name first, so that close() still comes before the final rename.
    if (tempPath_.empty()) {
        tempPath_ = MakeWithFreshName(FolderOf(path_), [&](const std::string& name) { return Tried(LinkUnnamed(fd, name)); });
        if (tempPath_.empty())
            throw PlatformError(ErrorKind::Create, path_);
        removal_ = RemoveOnInterrupt(tempPath_);
    }
    handle_ = -1;
    // close() can be where a full disk or a network file system reports the failed write.
    if (::close(fd) != 0)
        throw PlatformError(ErrorKind::Write, path_);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
        throw PlatformError(ErrorKind::Create, path_);
    tempPath_.clear();
}

}  // namespace tavolin
