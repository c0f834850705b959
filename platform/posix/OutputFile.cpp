#include "platform/OutputFile.h"

#include "platform/PlatformError.h"
#include "platform/TemporaryName.h"
#include "platform/TemporaryRemovals.h"
#include "platform/posix/EarlierOutput.h"
#include "platform/posix/FolderSystem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

namespace tavolin {
namespace {

constexpr std::size_t kPiecesPerCall = 1024;         // what writev takes at once everywhere

// Whether the folder's file system could hold a file of the path's last name.
bool NameCanExist(const Folder::System& folder, const std::string& path, const std::string& name)
{
    if (folder.nameMax == 0) {
        const long nameMax = ::fpathconf(folder.fd, _PC_NAME_MAX);
        folder.nameMax = nameMax > 0 ? nameMax : NAME_MAX;
    }
    return !name.empty() && name.size() <= static_cast<std::size_t>(folder.nameMax) && path.size() < PATH_MAX;
}

// A folder at name, or reached through a link there.
bool IsFolder(int folder, const std::string& name)
{
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// What a call that failed with errno, or succeeded, means for a fresh name; called right after it.
NameTry Tried(bool made) { return made ? NameTry::Made : errno == EEXIST ? NameTry::Taken : NameTry::Failed; }

// Gives the unnamed file fd a name in folder. AT_EMPTY_PATH skips a walk through /proc, but
// kernels before 6.10 allow it only with privilege; linking through /proc needs none.
NameTry LinkUnnamed(int fd, int folder, const std::string& name)
{
    const NameTry linked = Tried(::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0);
    if (linked != NameTry::Failed)
        return linked;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return Tried(::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0);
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
TemporaryRemoval* RemoveOnInterruptOrDiscard(int fd, int folder, const std::string& name)
{
    try {
        return RemoveOnInterrupt({folder}, name);
    } catch (...) {
        ::close(fd);
        ::unlinkat(folder, name.c_str(), 0);
        throw;
    }
}

}  // namespace

// How far the output has come to its name; only a temporary name is left to remove.
enum class Naming {
    Unnamed,    // made with O_TMPFILE: a killed run leaves nothing at all
    Temporary,  // a fresh name in the folder, which every way out removes
    Final,      // the output's own name, or none once the file is gone
};

struct OutputFile::System {
    int fd = -1;  // -1 once closed
    Naming naming = Naming::Unnamed;
    std::string temporaryName;             // while Temporary
    TemporaryRemoval* removal = nullptr;   // its entry among the files an interrupt removes
};

OutputFile::OutputFile(const Folder& folder, const std::string& path, const EarlierOutput& earlier)
    : folder_(folder), path_(path), earlier_(earlier), system_(std::make_unique<System>())
{
    const int dir = folder.Held().fd;
    const std::string name = SplitPath(path).name;
    // Where nothing stood at the name, no folder stood there either.
    if (!NameCanExist(folder.Held(), path, name) || (earlier.Identity() && IsFolder(dir, name)) || IsMarkedReadOnly(earlier) ||
        IsAnotherUsersInAStickyFolder(dir, earlier))
        throw PlatformError(ErrorKind::Create, path);
    // A folder that forbids replacing and removing names takes only a new name, and only
    // for an unnamed file: a named temporary could not be renamed nor removed there.
    if (earlier.Identity() && FolderIsAppendOnly(dir))
        throw PlatformError(ErrorKind::Create, path);
    // An unnamed file in the output's folder: a killed run leaves nothing at all.
    int fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0 && !FolderIsAppendOnly(dir)) {
        const MakingHeldFile making;
        const std::string temporaryName = MakeWithFreshName("", [&](const std::string& tempName) {
            fd = ::openat(dir, tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return Tried(fd >= 0);
        });
        if (fd >= 0) {
            system_->removal = RemoveOnInterruptOrDiscard(fd, dir, temporaryName);
            system_->naming = Naming::Temporary;
            system_->temporaryName = temporaryName;
        }
    }
    if (fd < 0)
        throw PlatformError(ErrorKind::Create, path);
    system_->fd = fd;
}

OutputFile::~OutputFile()
{
    if (system_->fd >= 0)
        ::close(system_->fd);
    if (system_->naming == Naming::Temporary)
        ::unlinkat(folder_.Held().fd, system_->temporaryName.c_str(), 0);
    ReleaseRemoval(system_->removal);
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
        if (!WriteAll(system_->fd, batch.data(), batch.size()))
            throw PlatformError(ErrorKind::Write, path_);
    }
}

void OutputFile::SeekToStart()
{
    if (::lseek(system_->fd, 0, SEEK_SET) != 0)
        throw PlatformError(ErrorKind::Write, path_);
}

void OutputFile::Commit()
{
    Flush();
    System& file = *system_;
    const int fd = file.fd;
    const int dir = folder_.Held().fd;
    const std::string name = SplitPath(path_).name;
    if (file.naming == Naming::Unnamed && !earlier_.Identity()) {
        // Where nothing stood at the final name, the unnamed file takes the name itself: a link
        // never replaces a name, so a file put there meanwhile stays, and nothing but the
        // finished output is ever seen.
        if (const NameTry linked = LinkUnnamed(fd, dir, name); linked != NameTry::Made)
            RefuseName(linked, path_);
        file.naming = Naming::Final;
        file.fd = -1;
        if (::close(fd) == 0)
            return;
        ::unlinkat(dir, name.c_str(), 0);
        throw PlatformError(ErrorKind::Write, path_);
    }
    if (!TakeOverAttributes(earlier_, fd))
        throw PlatformError(ErrorKind::Create, path_);
    // The unnamed file gets a fresh name first, so that close() still comes before the final rename.
    if (file.naming == Naming::Unnamed) {
        const MakingHeldFile making;
        const std::string temporaryName =
            MakeWithFreshName("", [&](const std::string& tempName) { return LinkUnnamed(fd, dir, tempName); });
        if (temporaryName.empty())
            throw PlatformError(ErrorKind::Create, path_);
        file.naming = Naming::Temporary;
        file.temporaryName = temporaryName;
        file.removal = RemoveOnInterrupt({dir}, temporaryName);
    }
    file.fd = -1;
    // close() can be where a full disk or a network file system reports the failed write.
    if (::close(fd) != 0)
        throw PlatformError(ErrorKind::Write, path_);
    // While the earlier output is swapped out, the temporary name holds it: an interrupt
    // then must not remove it, at the cost of leaving the finished output under that name.
    if (earlier_.Identity())
        ReleaseRemoval(std::exchange(file.removal, nullptr));
    const NameTry replaced = ReplaceEarlierOutput(dir, file.temporaryName, name, earlier_);
    if (replaced == NameTry::Made || file.temporaryName.empty())
        file.naming = Naming::Final;
    if (replaced != NameTry::Made)
        RefuseName(replaced, path_);
}

}  // namespace tavolin
